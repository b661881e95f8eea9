// Colour names as level files spell them.
#include "board/rules/color_type.h"

#include <gtest/gtest.h>

namespace board {
namespace {

// Takes each value from 0 to kColorCount - 1 to its name and back, then tries names and numbers
// outside the set.
TEST(ColorType, EveryNameReadsBackToItsValue) {
    for (int value = 0; value < kColorCount; ++value) {
        const auto color = static_cast<ColorType>(value);
        EXPECT_EQ(colorFromName(colorName(color)), color) << value;
    }
    EXPECT_STREQ(colorName(ColorType::NONE), "NONE");
    EXPECT_STREQ(colorName(ColorType::Violet), "Violet");
}

TEST(ColorType, UnknownNamesAndValuesAreRefused) {
    // Names must match exactly: case, a trailing blank or a newline is enough to refuse one.
    for (const char* name : {"", "none", "blue", "Purple", "Blue ", "NONE\n"})
        EXPECT_FALSE(colorFromName(name)) << name;
    // 8 and -1 lie just outside the range.
    EXPECT_STREQ(colorName(static_cast<ColorType>(8)), "?");
    EXPECT_STREQ(colorName(static_cast<ColorType>(-1)), "?");
    EXPECT_FALSE(isColorValue(8));
    EXPECT_FALSE(isColorValue(-1));
    EXPECT_TRUE(isColorValue(0));
}

}  // namespace
}  // namespace board
