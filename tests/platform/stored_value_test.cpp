// The browser's stored values: the game's own forms are read back; anything else, a number past an
// int's range too, reads as no value rather than as something the game never wrote.
#include "engine/platform/web/stored_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::decodeStoredValue;

TEST(StoredValue, TheGamesOwnFormsComeBack) {
    const auto text = decodeStoredValue("s:110");
    ASSERT_TRUE(text);
    EXPECT_EQ(std::get<std::string>(*text), "110");
    const auto lines = decodeStoredValue("s:a\nb");
    ASSERT_TRUE(lines);
    EXPECT_EQ(std::get<std::string>(*lines), "a\nb");
    const auto number = decodeStoredValue("i:-7");
    ASSERT_TRUE(number);
    EXPECT_EQ(std::get<int>(*number), -7);
}

TEST(StoredValue, AnythingElseIsNoValue) {
    for (const char* stored : {"", "110", "x:1", "i:", "i:1.5", "i: 5", "i:99999999999", "i:-2147483649"})
        EXPECT_FALSE(decodeStoredValue(stored)) << stored;
}

}  // namespace
