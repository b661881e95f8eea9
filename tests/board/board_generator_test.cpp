// Generated boards over a table of targets, small to large: the level the game builds from each has a
// start the solver finds exactly the moves asked for, its layout keeps the rules, its colours and
// lines are as asked, and the seed and target (or the code) make the same board again.
#include "board/rules/board_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/rules/board_code.h"
#include "board/rules/level_board.h"
#include "board/rules/level_loader.h"
#include "board/rules/level_writer.h"
#include "board/rules/solve.h"
#include "engine/platform/random.h"

namespace {

using board::BoardTarget;
using board::ColorType;

// Each row gives spots, colours and exact moves, then two flags for the kinds of line, and all
// four mixes of the flags occur. The determinism test picks rows 1, 7 and 11 by index, so
// reordering the table changes which targets it covers.
const std::vector<BoardTarget> kTargets = {
    {6, 2, 5, false, false},  {6, 3, 8, false, false},   {7, 2, 9, false, false},   {8, 3, 12, true, false},
    {9, 3, 14, false, true},  {10, 4, 18, false, false}, {11, 3, 20, true, true},   {12, 3, 20, false, false},
    {12, 4, 24, false, true}, {14, 5, 26, true, false},  {16, 6, 30, false, false}, {16, 4, 32, true, true},
};
// With twelve targets this makes 36 boards, each generated and then solved again, so the running
// time grows directly with this number.
constexpr std::uint64_t kSeedsPerTarget = 3;

// Walks breadth-first from spot 0, taking every line as passable both ways, so a one-way line
// joins its two spots as well. The board needs at least one spot, because spot 0 is marked without
// a check.
bool connected(const board::Board& board) {
    std::vector<std::set<int>> around(board.spots.size());
    for (int from = 0; from < board.size(); ++from)
        for (int to : board.spots[static_cast<std::size_t>(from)].linesTo) {
            around[static_cast<std::size_t>(from)].insert(to);
            around[static_cast<std::size_t>(to)].insert(from);
        }
    std::vector<bool> reached(board.spots.size(), false);
    std::vector<int> queue{0};
    reached[0] = true;
    // The queue grows while it is walked, so the loop goes by index and reads the size again each
    // time. Iterators into the vector could be invalidated by push_back.
    for (std::size_t at = 0; at < queue.size(); ++at)
        for (int next : around[static_cast<std::size_t>(queue[at])])
            if (!reached[static_cast<std::size_t>(next)])
                reached[static_cast<std::size_t>(next)] = true, queue.push_back(next);
    // A spot is queued only when first reached, so equal sizes mean that every spot was reached.
    return queue.size() == board.spots.size();
}

// The coloured count is of line ends: a two-way line coloured at both its spots adds two. The
// callers only ask whether a count is above zero.
struct LineCounts {
    int oneWay = 0;
    int coloured = 0;
    std::set<ColorType> colours;  // of the coloured lines
};

LineCounts linesOf(const board::Board& board) {
    LineCounts counts;
    for (int from = 0; from < board.size(); ++from) {
        const board::BoardSpot& spot = board.spots[static_cast<std::size_t>(from)];
        for (std::size_t j = 0; j < spot.linesTo.size(); ++j) {
            const board::BoardSpot& other = board.spots[static_cast<std::size_t>(spot.linesTo[j])];
            // A line is one-way when the spot it leads to does not list this one back. If 0 lists
            // 2 and 2 lists nothing, that adds one; if both list each other, neither end adds
            // anything.
            if (std::find(other.linesTo.begin(), other.linesTo.end(), from) == other.linesTo.end()) ++counts.oneWay;
            // An empty lineColors means that no line from this spot has a colour. Otherwise it
            // runs parallel to linesTo, so the same j serves both.
            if (!spot.lineColors.empty() && spot.lineColors[j] != ColorType::NONE) {
                ++counts.coloured;
                counts.colours.insert(spot.lineColors[j]);
            }
        }
    }
    return counts;
}

// Everything a generated board promises, checked on the level the game would build from it.
void expectBoardMeetsTarget(const board::GeneratedBoard& generated, std::uint64_t seed, const BoardTarget& target) {
    const board::LevelData& level = generated.level;
    // A failed ASSERT leaves only this function, and the calling test goes on to its next seed.
    // The later loops index by target.spots and need this size to hold.
    ASSERT_EQ(static_cast<int>(level.spots.size()), target.spots);

    // The game's own set-up: the spots are already in colour order and the start is the fixed layout.
    engine::Random unused(1);
    // Randomising is asked for on purpose: the level's dontRandomize must override it. If it did
    // not, the start would be shuffled and the fixed layout ignored.
    const board::LevelStart start = board::prepareLevelStart(level, board::effectiveRandomize(level, true), unused);
    ASSERT_TRUE(start.start.fromStartLayout);
    // Sorting must leave the order alone, since generated.start and generated.points are compared
    // by the same spot numbers below.
    for (int k = 0; k < target.spots; ++k) EXPECT_EQ(start.sorted.levelIndexOf[static_cast<std::size_t>(k)], k);
    EXPECT_EQ(start.start.robotOnSpot, generated.start);
    // The solver runs afresh on the start the game would set up, so the number of moves is not
    // taken from the generator's word.
    const board::SolveResult solved = board::solve(start.sorted.board, start.colorsOnSpots);
    ASSERT_EQ(solved.status, board::SolveStatus::solved);
    EXPECT_EQ(solved.minMoves, target.minMoves);
    EXPECT_EQ(level.minMoves, target.minMoves);
    EXPECT_TRUE(level.dontRandomize);

    // The file reads back as this level.
    const board::LevelReadResult read = board::readLevel(board::levelFileText(level), level.file);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the empty fault list of a good read.
    ASSERT_TRUE(read.ok()) << read.faults.front().text();
    EXPECT_EQ(read.level, level);

    // Layout: the rules hold, and the level's positions are the layout's.
    EXPECT_EQ(board::layoutFaults(generated.board, generated.points), std::vector<std::string>{});
    for (std::size_t k = 0; k < level.spots.size(); ++k) {
        // Layout points are in tenths of a level unit, so x = 2.0 in the level matches 20 in the
        // points. The float comparison allows for the rounding of tenths.
        EXPECT_FLOAT_EQ(level.spots[k].x * 10, static_cast<float>(generated.points[k].x));
        EXPECT_FLOAT_EQ(level.spots[k].y * 10, static_cast<float>(generated.points[k].y));
    }
    EXPECT_TRUE(connected(generated.board));

    // Colours: one empty home, the robots' colours as even as they divide, open lines in none of them.
    std::map<ColorType, int> robots;
    int noneSpots = 0;
    // NONE is counted apart so that it does not become a key of the map, whose size is compared
    // with the number of colours below.
    for (const board::LevelSpot& spot : level.spots) spot.color == ColorType::NONE ? ++noneSpots : ++robots[spot.color];
    EXPECT_EQ(noneSpots, 1);
    EXPECT_EQ(static_cast<int>(robots.size()), target.colours);
    // The minimum starts at the number of spots, which no count can exceed, so the first colour
    // replaces it.
    int fewest = target.spots, most = 0;
    for (const auto& [color, count] : robots) fewest = std::min(fewest, count), most = std::max(most, count);
    // With 8 spots and 3 colours there are 7 robots, which divide as 3, 2 and 2. A split of 3, 3
    // and 1 would fail.
    EXPECT_LE(most - fewest, 1);
    EXPECT_EQ(robots.count(level.normalLineColor), 0u) << board::colorName(level.normalLineColor);
    EXPECT_NE(level.normalLineColor, ColorType::NONE);

    const LineCounts lines = linesOf(generated.board);
    // The target says only whether such lines exist, not how many, so both sides are reduced to
    // yes or no. A target without them requires a count of exactly zero.
    EXPECT_EQ(lines.oneWay > 0, target.oneWay) << lines.oneWay << " one-way lines";
    EXPECT_EQ(lines.coloured > 0, target.coloured) << lines.coloured << " coloured line ends";
    for (ColorType color : lines.colours) EXPECT_EQ(robots.count(color), 1u) << board::colorName(color);

    // The code makes it again.
    const board::DecodedBoardCode decoded = board::decodeBoardCode(generated.code);
    ASSERT_TRUE(decoded.ok()) << decoded.problem;
    // The extra parentheses are needed because the macro would otherwise split the braced value at
    // its comma.
    EXPECT_EQ(*decoded.request, (board::BoardRequest{seed, target}));
    EXPECT_NE(level.description.find(generated.code), std::string::npos) << level.description;
}

TEST(BoardGenerator, BoardsMeetTheirTargetsFromSmallToLarge) {
    for (const BoardTarget& target : kTargets)
        for (std::uint64_t seed = 1; seed <= kSeedsPerTarget; ++seed) {
            // Adds the target and seed to every failure reported inside the helper, whose own
            // messages mostly do not name them.
            SCOPED_TRACE(board::describeTarget(target) + ", seed " + std::to_string(seed));
            const board::GeneratorLimits limits;
            const board::GenerationResult result = board::generateBoard(seed, target, limits);
            // Unlike a failure inside the helper, this one ends the whole test. It must, because
            // the board is dereferenced below.
            ASSERT_TRUE(result.ok()) << result.failure;
            EXPECT_GE(result.report.boardsTried, 1);
            EXPECT_LE(result.report.positionsKept, limits.positionLimit);
            expectBoardMeetsTarget(*result.board, seed, target);
        }
}

TEST(BoardGenerator, TheSameSeedAndTargetGiveTheSameBoardAndOthersDiffer) {
    for (const BoardTarget& target : {kTargets[1], kTargets[7], kTargets[11]}) {
        std::set<std::string> texts;
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            // Both runs happen in one process, one after the other, so state left over from the
            // first call would show up as a different second board.
            const board::GenerationResult first = board::generateBoard(seed, target);
            const board::GenerationResult again = board::generateBoard(seed, target);
            ASSERT_TRUE(first.ok() && again.ok()) << first.failure;
            const std::string text = board::levelFileText(first.board->level);
            EXPECT_EQ(board::levelFileText(again.board->level), text);
            texts.insert(text);
        }
        EXPECT_EQ(texts.size(), 8u) << board::describeTarget(target) << ": seeds 1 to 8 gave a board twice";
    }
}

TEST(BoardGenerator, ATargetBeyondTheBoardsSizeFailsAfterItsBoards) {
    // The first limit is on positions, the second on boards. The target is within the accepted
    // range, so it is searched for and not refused at once.
    const board::GeneratorLimits limits{2'000'000, 12};
    const board::GenerationResult result = board::generateBoard(3, {6, 2, 40, false, false}, limits);
    ASSERT_FALSE(result.ok());
    // All 12 boards were used, so the board limit ended the search and not the position limit.
    EXPECT_EQ(result.report.boardsTried, 12);
    EXPECT_NE(result.failure.find("no start needs exactly 40 moves"), std::string::npos) << result.failure;
    EXPECT_NE(result.failure.find("the farthest from solved needs " + std::to_string(result.report.farthest)),
              std::string::npos)
        << result.failure;
    // A farthest distance of 40 would itself have been the start asked for, so a failure must
    // report less.
    EXPECT_LT(result.report.farthest, 40);
}

TEST(BoardGenerator, GivesUpAtItsWorkLimitAndNeverPastIt) {
    // The limits run from a single position, used up at once, to 30000. Each must end in the same
    // kind of message, carrying its own number.
    for (std::size_t limit : {std::size_t{1}, std::size_t{1000}, std::size_t{30000}}) {
        const board::GeneratorLimits limits{limit, 64};
        const board::GenerationResult result = board::generateBoard(5, {16, 6, 60, false, false}, limits);
        ASSERT_FALSE(result.ok()) << limit;
        EXPECT_NE(result.failure.find("work limit of " + std::to_string(limit) + " positions"), std::string::npos)
            << result.failure;
        // The limit is a ceiling on what is kept, so the generator has to stop before going over
        // it, not after noticing that it has.
        EXPECT_LE(result.report.positionsKept, limit);
    }
}

TEST(BoardGenerator, RefusesTargetsOutsideItsRangeWithTheReason) {
    struct Case {
        std::uint64_t seed;
        BoardTarget target;
        const char* reason;
    };
    // Most rows are one step outside a single range. In the row with 6 spots and 6 colours each
    // number is allowed alone, and only their relation is refused.
    const Case cases[] = {
        {1, {5, 2, 5, false, false}, "spots must be from 6 to 16, found 5"},
        {1, {17, 2, 5, false, false}, "spots must be from 6 to 16, found 17"},
        {1, {8, 1, 5, false, false}, "colours must be from 2 to 6, found 1"},
        {1, {8, 7, 5, false, false}, "colours must be from 2 to 6, found 7"},
        {1, {6, 6, 5, false, false}, "colours must be fewer than spots"},
        {1, {8, 3, 0, false, false}, "min-moves must be from 1 to 99, found 0"},
        {1, {8, 3, 100, false, false}, "min-moves must be from 1 to 99, found 100"},
        {board::kLargestBoardSeed + 1, {8, 3, 5, false, false}, "the seed must be at most"},
    };
    for (const Case& c : cases) {
        // A bad target comes back as a failed result with a reason, whereas encodeBoardCode throws
        // for requests like these.
        const board::GenerationResult result = board::generateBoard(c.seed, c.target);
        ASSERT_FALSE(result.ok()) << c.reason;
        EXPECT_NE(result.failure.find(c.reason), std::string::npos) << result.failure;
        // Zero boards tried shows that the refusal comes before any generating starts.
        EXPECT_EQ(result.report.boardsTried, 0);
    }
}

}  // namespace
