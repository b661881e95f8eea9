// The solver on boards big enough that its set of positions changes form mid-search (from the hash
// table to a bitset of arrangement numbers too big to stay in the cache), against the plain search:
// same status, moves and state count, with and without a path, and under state limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/solve.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "reference_search.h"

namespace board {
namespace {

using testing::PlainSpot;

struct LargeCase {
    std::string name;
    Board board;
    std::vector<PlainSpot> plain;
    std::vector<std::int32_t> start;
};

// rows x columns, colour counts after the free spot. Every spot links to its neighbours both ways,
// except that the links listed in `oneWay` (from, to) are only listed at `from`; `blueOnly` links
// let only blue robots (colour 1) through.
LargeCase gridCase(const std::string& name, int rows, int columns, const std::vector<int>& counts,
                   const std::vector<std::pair<int, int>>& oneWay, const std::vector<std::pair<int, int>>& blueOnly,
                   int walk, std::uint64_t seed) {
    LargeCase c;
    c.name = name;
    std::vector<int> colors{0};
    for (std::size_t k = 0; k < counts.size(); ++k)
        for (int i = 0; i < counts[k]; ++i) colors.push_back(static_cast<int>(k) + 1);
    const int n = rows * columns;
    auto listed = [&](int from, int to) {
        for (const auto& [a, b] : oneWay)
            if (a == to && b == from) return false;  // only the other way
        return true;
    };
    auto blue = [&](int from, int to) {
        for (const auto& [a, b] : blueOnly)
            if ((a == from && b == to) || (a == to && b == from)) return true;
        return false;
    };
    for (int b = 0; b < n; ++b) {
        PlainSpot plain;
        plain.color = colors[static_cast<std::size_t>(b)];
        const int r = b / columns, col = b % columns;
        for (int there : {col + 1 < columns ? b + 1 : -1, col > 0 ? b - 1 : -1, r + 1 < rows ? b + columns : -1,
                          r > 0 ? b - columns : -1}) {
            if (there < 0 || !listed(b, there)) continue;
            plain.links.push_back(there);
            plain.linkColors.push_back(blue(b, there) ? 1 : 0);
        }
        BoardSpot spot;
        spot.color = static_cast<ColorType>(plain.color);
        spot.linesTo = plain.links;
        for (int color : plain.linkColors) spot.lineColors.push_back(static_cast<ColorType>(color));
        c.plain.push_back(plain);
        c.board.spots.push_back(spot);
    }
    // Random legal moves backwards from the solved position: every move is undone by a move the
    // other way, which exists wherever the link is two-way; one-way links are kept few and the
    // start is checked against the plain search anyway.
    c.start.assign(colors.begin(), colors.end());
    engine::Random random(seed);
    int free = 0;
    for (int step = 0; step < walk; ++step) {
        std::vector<int> movers;
        for (int b = 0; b < n; ++b) {
            const PlainSpot& spot = c.plain[static_cast<std::size_t>(b)];
            for (std::size_t j = 0; j < spot.links.size(); ++j)
                if (spot.links[j] == free &&
                    (spot.linkColors[j] == 0 || spot.linkColors[j] == c.start[static_cast<std::size_t>(b)])) {
                    movers.push_back(b);
                    break;
                }
        }
        if (movers.empty()) break;
        const int mover = movers[static_cast<std::size_t>(random.range(static_cast<int>(movers.size())))];
        std::swap(c.start[static_cast<std::size_t>(mover)], c.start[static_cast<std::size_t>(free)]);
        free = mover;
    }
    return c;
}

std::vector<LargeCase> largeCases() {
    // 14 spots of five colours: about 10^8 arrangements, a bitset of 12.6 MB. From these starts the
    // search keeps some 80 000 positions, past the point where it moves to the bitset.
    return {
        gridCase("two rows", 2, 7, {3, 3, 3, 2, 2}, {}, {}, 50, 1),
        gridCase("one-way links and blue-only links", 2, 7, {3, 3, 3, 2, 2}, {{0, 7}, {13, 6}, {3, 4}},
                 {{1, 2}, {8, 9}}, 300, 1),
    };
}

void expectSameAsPlain(const LargeCase& c, std::size_t limit, bool wantPath) {
    const testing::PlainResult expected =
        testing::plainSearch(c.plain, std::vector<int>(c.start.begin(), c.start.end()), limit);
    SolveResult result;
    {
        engine::LogCapture quiet;
        result = solve(c.board, c.start, SolveOptions{limit, wantPath});
    }
    const SolveStatus status = expected.solved  ? SolveStatus::solved
                               : expected.limit ? SolveStatus::limit
                                                : SolveStatus::unsolvable;
    EXPECT_EQ(result.status, status) << c.name << " limit " << limit;
    EXPECT_EQ(result.minMoves, expected.moves) << c.name << " limit " << limit;
    EXPECT_EQ(result.statesKept, expected.states) << c.name << " limit " << limit;
    if (wantPath && result.status == SolveStatus::solved) {
        EXPECT_EQ(static_cast<int>(result.path.size()), result.minMoves) << c.name;
    }
}

TEST(SolverOnLargeBoards, AgreesWithThePlainSearchOnceTheBitsetTakesOver) {
    for (const LargeCase& c : largeCases()) {
        SolveResult full;
        {
            engine::LogCapture quiet;
            full = solve(c.board, c.start, SolveOptions{kDefaultStateLimit, false});
        }
        // Enough positions that the search moved to the bitset on the way, which holds 12.6 MB.
        ASSERT_GT(full.statesKept, 40000u) << c.name;
        EXPECT_GE(full.peakBytes, std::size_t{12'600'000}) << c.name;
        expectSameAsPlain(c, kDefaultStateLimit, false);
        expectSameAsPlain(c, kDefaultStateLimit, true);
    }
}

TEST(SolverOnLargeBoards, LimitsBeforeAndAfterTheBitsetStopWhereThePlainSearchStops) {
    for (const LargeCase& c : largeCases()) {
        std::size_t full = 0;
        {
            engine::LogCapture quiet;
            full = solve(c.board, c.start, SolveOptions{kDefaultStateLimit, false}).statesKept;
        }
        for (std::size_t limit : {std::size_t{1}, std::size_t{5000}, full / 3, full - 1, full}) {
            expectSameAsPlain(c, limit, false);
            expectSameAsPlain(c, limit, true);
        }
    }
}

}  // namespace
}  // namespace board
