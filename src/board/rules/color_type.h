// The colour of spots, robots and connections, with its names as level files spell them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// NONE marks the empty home spot, an open connection, or (in a position) the free spot.
enum class ColorType : std::int32_t {
    NONE = 0,
    Blue = 1,
    Red = 2,
    Green = 3,
    Orange = 4,
    White = 5,
    Black = 6,
    Violet = 7
};

inline constexpr int kColorCount = 8;

// "NONE", "Blue", ...; "?" for a value outside 0..7.
const char* colorName(ColorType color);

// The colour with exactly this name, or nothing.
std::optional<ColorType> colorFromName(std::string_view name);

// Whether value is one of the eight colours.
constexpr bool isColorValue(int value) { return value >= 0 && value < kColorCount; }

// All names, comma separated, for error messages.
std::string colorNameList();

}  // namespace board
