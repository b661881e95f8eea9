// Building the position code and the move table the search walks.
#include "board/rules/detail/position_code.h"

#include <cstddef>

#include "board/rules/move_rule.h"

namespace board::detail {

// ORs each spot's code into zeroed words, so a free spot (code 0) leaves its field zero. With
// 2-bit fields, codes 1, 0, 2 pack to 1 | 2 << 4 = 33. A colour without a code would be -1, whose
// set bits would spill over the neighbouring fields.
std::vector<std::uint64_t> PositionCode::pack(const std::vector<std::int32_t>& colors) const {
    std::vector<std::uint64_t> packed(static_cast<std::size_t>(words), 0);
    for (std::size_t b = 0; b < colors.size(); ++b) {
        const int spot = static_cast<int>(b);
        const auto code = static_cast<std::uint64_t>(codeOfColor[static_cast<std::size_t>(colors[b])]);
        packed[static_cast<std::size_t>(wordOf(spot))] |= code << shiftOf(spot);
    }
    return packed;
}

PositionCode makePositionCode(const Board& board, const std::vector<std::int32_t>& start) {
    PositionCode code;
    code.codeOfColor.fill(-1);
    code.codeOfColor[0] = 0;
    code.colorOfCode.push_back(0);
    auto addColor = [&](int color) {
        // Skips colours outside the eight-entry table and those already coded, so codes are dense
        // and follow first appearance: the board's spots, then `start`.
        if (color < 0 || color >= 8 || code.codeOfColor[static_cast<std::size_t>(color)] >= 0) return;
        code.codeOfColor[static_cast<std::size_t>(color)] = static_cast<int>(code.colorOfCode.size());
        code.colorOfCode.push_back(color);
    };
    for (const BoardSpot& spot : board.spots) addColor(static_cast<int>(spot.color));
    for (std::int32_t color : start) addColor(color);

    while ((1 << code.bits) < static_cast<int>(code.colorOfCode.size())) ++code.bits;
    // Five codes, NONE included, need 3 bits, which gives 21 fields per word and leaves the top
    // bit unused.
    code.fieldsPerWord = 64 / code.bits;
    const int n = board.size();
    // Rounds up: 22 spots at 21 per word take 2 words. An empty board still gets one word.
    code.words = n == 0 ? 1 : (n + code.fieldsPerWord - 1) / code.fieldsPerWord;

    code.places.reserve(static_cast<std::size_t>(n));
    // wordOf and shiftOf read fieldsPerWord and bits, so both must be final before this loop and
    // the movers below.
    for (int b = 0; b < n; ++b) code.places.push_back(FieldPlace{code.wordOf(b), code.shiftOf(b)});

    code.moversInto.assign(static_cast<std::size_t>(n), {});
    for (int from = 0; from < n; ++from) {
        const BoardSpot& spot = board.spots[static_cast<std::size_t>(from)];
        // Each free spot once per mover, at its first listing, as the move rule reads it.
        for (std::size_t j = 0; j < spot.linesTo.size(); ++j) {
            const int target = spot.linesTo[j];
            if (!board.isSpot(target) || target == from) continue;
            if (firstConnectionIndex(spot, target) != static_cast<int>(j)) continue;
            std::uint32_t allowed = 0;
            // Bit c stands for code c, not for the colour's own number. Code 0 is skipped because
            // a free spot has no robot to move.
            for (std::size_t c = 1; c < code.colorOfCode.size(); ++c)
                if (isLineColor(spot, static_cast<int>(j), static_cast<ColorType>(code.colorOfCode[c])))
                    allowed |= 1u << c;
            if (allowed == 0) continue;
            // The board lists connections by origin. Filing them under the target lets the search
            // start at the free spot and read off which robots may enter it.
            code.moversInto[static_cast<std::size_t>(target)].push_back(
                Mover{from, code.wordOf(from), code.shiftOf(from), allowed});
        }
    }
    // Movers are added in increasing `from`, so each list is already in spot order.
    return code;
}

}  // namespace board::detail
