// Boards for the solver benchmark: grids of two-way connections with a few colours, from about a
// thousand to tens of millions of positions, and a board with so many arrangements that the search
// can only keep a hash table of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/move_rule.h"
#include "engine/platform/random.h"

namespace bench {

struct BenchBoard {
    std::string name;
    board::Board board;
};

// rows x columns spots; colour counts for Blue, Red, Green, ... (the NONE spot comes first).
inline BenchBoard gridBoard(int rows, int columns, const std::vector<int>& counts, bool colouredRow) {
    BenchBoard out;
    std::vector<board::ColorType> colors{board::ColorType::NONE};
    for (std::size_t c = 0; c < counts.size(); ++c)
        for (int k = 0; k < counts[c]; ++k) colors.push_back(static_cast<board::ColorType>(c + 1));
    out.name = std::to_string(rows) + "x" + std::to_string(columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            board::BoardSpot spot;
            spot.color =
                colors[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)];
            const int here = r * columns + c;
            auto link = [&](int there, board::ColorType color) {
                spot.linesTo.push_back(there);
                spot.lineColors.push_back(color);
            };
            // With colouredRow the moves along the first row are for blue robots only, but every
            // colour may still cross that row through the columns.
            const auto rowColor = colouredRow && r == 0 ? board::ColorType::Blue : board::ColorType::NONE;
            if (c + 1 < columns) link(here + 1, rowColor);
            if (c > 0) link(here - 1, rowColor);
            if (r + 1 < rows) link(here + columns, board::ColorType::NONE);
            if (r > 0) link(here - columns, board::ColorType::NONE);
            out.board.spots.push_back(spot);
        }
    }
    return out;
}

inline std::vector<std::int32_t> solvedColors(const board::Board& board) {
    std::vector<std::int32_t> colors;
    for (const board::BoardSpot& spot : board.spots) colors.push_back(static_cast<std::int32_t>(spot.color));
    return colors;
}

// The solved position after `steps` random legal moves.
inline std::vector<std::int32_t> walkedStart(const board::Board& board, int steps, std::uint64_t seed) {
    std::vector<std::int32_t> colors = solvedColors(board);
    engine::Random random(seed);
    int free = 0;
    for (int step = 0; step < steps; ++step) {
        std::vector<int> movers;
        for (int b = 0; b < board.size(); ++b)
            if (board::canMoveToFree(board, b, free,
                                     static_cast<board::ColorType>(colors[static_cast<std::size_t>(b)])))
                movers.push_back(b);
        const int mover = movers[static_cast<std::size_t>(random.range(static_cast<int>(movers.size())))];
        std::swap(colors[static_cast<std::size_t>(mover)], colors[static_cast<std::size_t>(free)]);
        free = mover;
    }
    return colors;
}

// The two-row board of five colours (14 spots, about 10^8 arrangements) from a start some random
// moves away: about a million positions to the solution with seed 1, tens of millions with seed 4.
inline BenchBoard fiveColourBoard() { return gridBoard(2, 7, {3, 3, 3, 2, 2}, false); }
inline std::vector<std::int32_t> fiveColourStart(bool tensOfMillions) {
    return tensOfMillions ? walkedStart(fiveColourBoard().board, 300, 4) : walkedStart(fiveColourBoard().board, 80, 1);
}

// 18 spots of seven colours: about 2 * 10^12 arrangements, too many for a bitset. From this start
// the search runs past 100 million positions, so a state limit ends it where it is to be measured.
inline BenchBoard sevenColourBoard() { return gridBoard(3, 6, {3, 3, 3, 2, 2, 2, 2}, false); }
inline std::vector<std::int32_t> sevenColourStart() { return walkedStart(sevenColourBoard().board, 600, 1); }

}  // namespace bench
