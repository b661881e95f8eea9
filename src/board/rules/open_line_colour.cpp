#include "board/rules/open_line_colour.h"

#include <string>

namespace board {

std::optional<LevelFault> openLineColourFault(const LevelData& level) {
    const ColorType open = level.normalLineColor;
    if (open == ColorType::NONE) return std::nullopt;
    // The empty spot is painted in the same colour, so a board with no open line is told too.
    for (const LevelSpot& spot : level.spots) {
        if (spot.color != open) continue;
        LevelFault fault;
        fault.file = level.file;
        fault.field = "normalLineColor";
        fault.message = std::string("open lines and the empty spot are drawn ") + colorName(open) +
                        ", the colour of the robot at home on \"" + spot.id +
                        "\": a player would read them as lines for that robot only; choose a colour no robot has";
        return fault;
    }
    return std::nullopt;
}

}  // namespace board
