// The backward search lists exactly the positions the solver puts at each distance, over every
// position of small boards with one-way, coloured and doubly listed lines.
#include "board/rules/starts_at_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "board/rules/solve.h"

namespace {

using board::ColorType;
using C = board::ColorType;

// One small board plus the phrase printed when a check on it fails. Both the exhaustive layer test
// and the limit test draw their boards from this table, so a board added here is also compared
// with the solver.
struct Fixture {
    const char* what;
    board::Board board;
};

// Colours in lineColors go with the entries of linesTo at the same index: {0, 2, 4} with {NONE,
// NONE, Red} restricts just the line to spot 4. Leaving them out gives a spot with uncoloured
// lines.
board::BoardSpot spot(ColorType color, std::vector<int> linesTo, std::vector<ColorType> lineColors = {}) {
    board::BoardSpot out;
    out.color = color;
    out.linesTo = std::move(linesTo);
    out.lineColors = std::move(lineColors);
    return out;
}

// Six spots: a ring 0-1-2-3-4-5-0 with a chord 1-4, in colour order.
std::vector<Fixture> fixtures() {
    // A line is two-way only when both spots list each other. In the second board spot 4 lists 1
    // but 1 does not list 4, which makes the chord one-way; in the third, both ends repeat the Red
    // restriction.
    return {
        {"a ring with a chord",
         {{spot(C::NONE, {1, 5}), spot(C::Blue, {0, 2, 4}), spot(C::Blue, {1, 3}), spot(C::Red, {2, 4}),
           spot(C::Red, {3, 5, 1}), spot(C::Green, {4, 0})}}},
        {"one-way chord and one-way ring side",
         {{spot(C::NONE, {1, 5}), spot(C::Blue, {0, 2}), spot(C::Blue, {1, 3}), spot(C::Red, {2, 4}),
           spot(C::Red, {3, 1}), spot(C::Green, {4})}}},
        {"a red-only chord and a blue-only side",
         {{spot(C::NONE, {1, 5}, {C::NONE, C::Blue}), spot(C::Blue, {0, 2, 4}, {C::NONE, C::NONE, C::Red}),
           spot(C::Blue, {1, 3}), spot(C::Red, {2, 4}), spot(C::Red, {3, 5, 1}, {C::NONE, C::NONE, C::Red}),
           spot(C::Green, {4, 0}, {C::NONE, C::Blue})}}},
        {"a spot listing another twice: its first listing, red only, decides",
         {{spot(C::NONE, {1, 5}), spot(C::Blue, {0, 2, 4, 4}, {C::NONE, C::NONE, C::Red, C::NONE}),
           spot(C::Blue, {1, 3}), spot(C::Red, {2, 4}), spot(C::Red, {3, 5, 1}), spot(C::Green, {4, 0})}}},
    };
}

// Every arrangement of the board's colours, with the solver's verdict on each.
std::map<std::vector<std::int32_t>, int> solverDistances(const board::Board& board) {
    // next_permutation visits every distinct arrangement once only if it starts from the sorted
    // order, hence the sort. Equal colours are not told apart: NONE, two Blue, two Red and a Green
    // give 6!/(2!·2!) = 180 arrangements.
    std::vector<std::int32_t> colors;
    for (const board::BoardSpot& s : board.spots) colors.push_back(static_cast<std::int32_t>(s.color));
    std::sort(colors.begin(), colors.end());
    std::map<std::vector<std::int32_t>, int> distance;
    do {
        const board::SolveResult result = board::solve(board, colors);
        // Any verdict other than solved is stored as -1, which falls outside the layers compared
        // later, since those start at 1 move.
        distance[colors] = result.status == board::SolveStatus::solved ? result.minMoves : -1;
    } while (std::next_permutation(colors.begin(), colors.end()));
    return distance;
}

// Two independent answers are compared: the solver judges each arrangement on its own, while the
// search has to list a whole layer at once. The limit of 100000 is far above the 180 arrangements,
// so it cannot cut a layer short.
TEST(StartsAtDistance, EachLayerIsWhatTheSolverPutsAtThatDistance) {
    for (const Fixture& fixture : fixtures()) {
        const auto distances = solverDistances(fixture.board);
        int farthest = 0;
        for (const auto& [position, moves] : distances) farthest = std::max(farthest, moves);
        // Guards against a board so shallow that the layer loop would prove little.
        ASSERT_GT(farthest, 3) << fixture.what;

        for (int moves = 1; moves <= farthest; ++moves) {
            const board::StartsAtDistance found = board::startsAtDistance(fixture.board, moves, 100000);
            ASSERT_EQ(found.status, board::DistanceSearchStatus::found) << fixture.what << ", " << moves << " moves";
            EXPECT_EQ(found.deepest, moves);
            std::set<std::vector<std::int32_t>> listed;
            for (std::uint64_t packed : found.starts)
                listed.insert(board::unpackPosition(packed, fixture.board.size()));
            // The set swallows repeats, so a smaller set than the list means some start was
            // returned more than once.
            EXPECT_EQ(listed.size(), found.starts.size()) << fixture.what << ": a position listed twice";
            std::set<std::vector<std::int32_t>> expected;
            for (const auto& [position, distance] : distances)
                if (distance == moves) expected.insert(position);
            EXPECT_EQ(listed, expected) << fixture.what << ", " << moves << " moves";
        }
        const board::StartsAtDistance beyond = board::startsAtDistance(fixture.board, farthest + 1, 100000);
        EXPECT_EQ(beyond.status, board::DistanceSearchStatus::tooShallow) << fixture.what;
        EXPECT_EQ(beyond.deepest, farthest) << fixture.what;
        EXPECT_TRUE(beyond.starts.empty());
        std::size_t solvable = 0;
        for (const auto& [position, distance] : distances) solvable += distance >= 0 ? 1 : 0;
        // Asking one move past the farthest layer makes the search run out of positions, so what
        // it kept must equal all solvable arrangements, the solved one at distance 0 included.
        EXPECT_EQ(beyond.positionsKept, solvable) << fixture.what;
    }
}

// Hitting the limit must yield no starts at all rather than a partial layer, even with a limit of
// 0.
TEST(StartsAtDistance, StopsAtItsPositionLimit) {
    const board::Board board = fixtures()[0].board;
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{40}}) {
        const board::StartsAtDistance found = board::startsAtDistance(board, 12, limit);
        EXPECT_EQ(found.status, board::DistanceSearchStatus::limit) << limit;
        EXPECT_LE(found.positionsKept, limit);
        EXPECT_TRUE(found.starts.empty());
    }
}

TEST(StartsAtDistance, RefusesBoardsItCannotPack) {
    board::Board twoNone = fixtures()[0].board;
    twoNone.spots[5].color = C::NONE;
    EXPECT_THROW(board::startsAtDistance(twoNone, 3, 1000), std::invalid_argument);

    board::Board large;
    large.spots.push_back(spot(C::NONE, {1}));
    // Together with the NONE spot this makes one spot more than kMostSpotsForDistanceSearch, the
    // smallest board that is too large.
    for (int s = 1; s <= board::kMostSpotsForDistanceSearch; ++s) large.spots.push_back(spot(C::Blue, {s - 1}));
    EXPECT_THROW(board::startsAtDistance(large, 3, 1000), std::invalid_argument);
}

}  // namespace
