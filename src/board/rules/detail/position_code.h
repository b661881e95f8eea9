// How the solver packs a position: each colour of the board gets a small code, each spot a bit field.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/rules/board.h"

namespace board::detail {

// A robot on spot `spot` may move into the free spot when its colour code is in allowedCodes.
struct Mover {
    int spot = 0;
    int word = 0;
    int shift = 0;
    std::uint32_t allowedCodes = 0;
};

struct FieldPlace {
    int word = 0;
    int shift = 0;
};

struct PositionCode {
    int bits = 1;                      // bits per spot
    int fieldsPerWord = 64;            // spots per 64-bit word (fields never straddle words)
    int words = 1;                     // words per position
    std::array<int, 8> codeOfColor{};  // -1 for a colour the board never shows; NONE is code 0
    std::vector<std::int32_t> colorOfCode;
    // moversInto[f]: the spots whose robot may move into free spot f, in spot order, with the
    // colours the connection at f's first listing admits. Only connections that admit some colour.
    std::vector<std::vector<Mover>> moversInto;
    // Each spot's word and shift, looked up while searching instead of divided out.
    std::vector<FieldPlace> places;

    int wordOf(int spot) const { return spot / fieldsPerWord; }
    int shiftOf(int spot) const { return (spot % fieldsPerWord) * bits; }

    // The packed words of a colour-per-spot position (colours must have codes).
    std::vector<std::uint64_t> pack(const std::vector<std::int32_t>& colors) const;
};

// Codes for every colour on the board's spots and in `start` (NONE always code 0).
PositionCode makePositionCode(const Board& board, const std::vector<std::int32_t>& start);

}  // namespace board::detail
