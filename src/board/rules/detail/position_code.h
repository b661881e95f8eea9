// How the solver packs a position: each colour of the board gets a small code, each base a bit field.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/rules/board.h"

namespace board::detail {

// A piece on base `base` may move into the free base when its colour code is in allowedCodes.
struct Mover {
    int base = 0;
    int word = 0;
    int shift = 0;
    std::uint32_t allowedCodes = 0;
};

struct FieldPlace {
    int word = 0;
    int shift = 0;
};

struct PositionCode {
    int bits = 1;                      // bits per base
    int fieldsPerWord = 64;            // bases per 64-bit word (fields never straddle words)
    int words = 1;                     // words per position
    std::array<int, 8> codeOfColor{};  // -1 for a colour the board never shows; NONE is code 0
    std::vector<std::int32_t> colorOfCode;
    // moversInto[f]: the bases whose piece may move into free base f, in base order, with the
    // colours the connection at f's first listing admits. Only connections that admit some colour.
    std::vector<std::vector<Mover>> moversInto;
    // Each base's word and shift, looked up while searching instead of divided out.
    std::vector<FieldPlace> places;

    int wordOf(int base) const { return base / fieldsPerWord; }
    int shiftOf(int base) const { return (base % fieldsPerWord) * bits; }

    // The packed words of a colour-per-base position (colours must have codes).
    std::vector<std::uint64_t> pack(const std::vector<std::int32_t>& colors) const;
};

// Codes for every colour on the board's bases and in `start` (NONE always code 0).
PositionCode makePositionCode(const Board& board, const std::vector<std::int32_t>& start);

}  // namespace board::detail
