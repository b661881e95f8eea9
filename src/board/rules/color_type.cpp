// Names of the colours.
#include "board/rules/color_type.h"

#include <array>

namespace board {

namespace {
// Indexed by enum value, so the order must follow ColorType. Raising kColorCount without adding a
// name would leave a null entry that the lookups below read.
constexpr std::array<const char*, kColorCount> kNames = {"NONE",   "Blue",  "Red",   "Green",
                                                         "Orange", "White", "Black", "Violet"};
}

const char* colorName(ColorType color) {
    const int value = static_cast<int>(color);
    return isColorValue(value) ? kNames[static_cast<std::size_t>(value)] : "?";
}

// The match is exact, including case: "Red" gives Red, while "red" gives nothing.
std::optional<ColorType> colorFromName(std::string_view name) {
    for (int value = 0; value < kColorCount; ++value)
        if (name == kNames[static_cast<std::size_t>(value)]) return static_cast<ColorType>(value);
    return std::nullopt;
}

std::string colorNameList() {
    std::string list;
    for (const char* name : kNames) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

}  // namespace board
