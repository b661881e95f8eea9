// Moves taken back in the level session: each position comes back exactly, also along a one-way line
// taken back against its way; every take-back counts a step; refused before play and after the solve.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/random.h"
#include "game/level_session.h"
#include "shipped_levels.h"
#include "small_board.h"

namespace {

using game::LevelSession;
using game::UndoOutcome;

// Whether the line the robot took from `from` into `to` lets robots back from `to`: a one-way line
// does not.
bool backIsOpen(const board::Board& board, int from, int to) {
    const auto& back = board.spots[static_cast<std::size_t>(to)].linesTo;
    return std::find(back.begin(), back.end(), from) != back.end();
}

// `moves` random moves that do not solve the level (none straight back), the positions on the way
// from the start; fewer where the walk is stuck.
std::vector<board::RobotOnSpot> walk(LevelSession& s, int moves, engine::Random& random) {
    std::vector<board::RobotOnSpot> positions{s.play().position()};
    int justMoved = -1;
    for (int m = 0; m < moves; ++m) {
        std::vector<int> movers;
        for (int spot = 0; spot < s.play().spotCount(); ++spot) {
            board::PlayState after = s.play();
            const board::MoveResult r = after.tryMove(spot);
            if (r.moved() && !r.solved && spot != justMoved) movers.push_back(spot);
        }
        if (movers.empty()) break;
        const int chosen = movers[static_cast<std::size_t>(random.range(static_cast<int>(movers.size())))];
        justMoved = s.play().freeSpot();
        EXPECT_TRUE(s.tap(chosen).moved());
        positions.push_back(s.play().position());
    }
    return positions;
}

struct UndoCase {
    const char* level;
    int undos;        // -1: every move made
    bool oneWayLast;  // the walk's last move goes along a one-way line, so the first undo goes against it
};

class UndoOnShippedLevels : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoOnShippedLevels, EachTakeBackRestoresThePositionBeforeTheMoveAndCountsAStep) {
    const UndoCase& c = GetParam();
    const gametest::ShippedLevel level = gametest::shippedLevel(c.level);
    // The first seeded walk of six moves that fits the case.
    LevelSession s = level.session();
    std::vector<board::RobotOnSpot> positions;
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        s = level.session();
        engine::Random random(seed);
        positions = walk(s, 6, random);
        if (positions.size() < 7) continue;
        const game::Move last = s.moves().back();
        if (!c.oneWayLast || !backIsOpen(s.play().board(), last.from, last.to)) break;
        positions.clear();
    }
    ASSERT_EQ(positions.size(), 7u) << c.level << ": no walk of six moves fits the case";
    const int made = 6;
    const int undos = c.undos < 0 ? made : c.undos;

    for (int k = 1; k <= undos; ++k) {
        const game::Move last = s.moves().back();
        const game::UndoResult r = s.undo();
        ASSERT_EQ(r.outcome, UndoOutcome::undone) << c.level << " undo " << k;
        EXPECT_EQ(r.move, last);
        EXPECT_EQ(s.play().position(), positions[static_cast<std::size_t>(made - k)]) << c.level << " undo " << k;
        EXPECT_EQ(s.play().robotOn(last.from), last.robot);
        EXPECT_EQ(s.play().freeSpot(), last.to);
        EXPECT_EQ(s.play().spotOf(last.robot), last.from);
        // The steps counter never goes down: a take-back is a step too.
        EXPECT_EQ(s.play().stepsUsed(), made + k);
        EXPECT_EQ(static_cast<int>(s.moves().size()), made - k);
    }
    EXPECT_EQ(s.undos(), undos);
    if (undos == made) {
        EXPECT_EQ(s.play().position(), s.play().startPosition());
        EXPECT_EQ(s.undo().outcome, UndoOutcome::nothingToUndo);
        EXPECT_EQ(s.play().stepsUsed(), 2 * made);
    }
    // Play goes on from the position taken back to.
    EXPECT_EQ(s.phase(), game::Phase::playing);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, UndoOnShippedLevels,
    ::testing::Values(UndoCase{"01-wheel.json", 1, false}, UndoCase{"01-wheel.json", 3, false},
                      UndoCase{"01-wheel.json", -1, false}, UndoCase{"03-roundabout.json", 1, true},
                      UndoCase{"03-roundabout.json", 3, true}, UndoCase{"03-roundabout.json", -1, true},
                      UndoCase{"starmap-galaxy.json", -1, true}, UndoCase{"08-no-way-back.json", -1, false},
                      UndoCase{"04-gates.json", 3, false}),
    [](const ::testing::TestParamInfo<UndoCase>& p) {
        std::string name = p.param.level;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name + "_" + (p.param.undos < 0 ? "all" : std::to_string(p.param.undos));
    });

TEST(Undo, IsRefusedBeforePlayAfterTheSolveAndWithNothingToTakeBack) {
    LevelSession s(gametest::triangle(), gametest::swappedStart(), game::LevelOrigin{});
    s.setBudget({3, 10});
    EXPECT_EQ(s.undo().outcome, UndoOutcome::playNotAllowed);  // dropping in
    s.beginPlay();
    EXPECT_EQ(s.undo().outcome, UndoOutcome::nothingToUndo);
    EXPECT_FALSE(s.undo().move.has_value());
    for (const int spot : gametest::solution()) ASSERT_TRUE(s.tap(spot).moved());
    ASSERT_TRUE(s.isSolved());
    const board::RobotOnSpot solved = s.play().position();
    const game::UndoResult after = s.undo();
    EXPECT_EQ(after.outcome, UndoOutcome::levelEnded);
    // The refusal names the last move, so its robot can shake; nothing moved and no step counted.
    ASSERT_TRUE(after.move.has_value());
    EXPECT_EQ(*after.move, s.moves().back());
    EXPECT_EQ(s.play().position(), solved);
    EXPECT_EQ(s.play().stepsUsed(), 3);
    // A restart clears the history: nothing to take back, and taps wait for play to begin again.
    s.restart();
    EXPECT_EQ(s.undo().outcome, UndoOutcome::playNotAllowed);
    s.beginPlay();
    EXPECT_EQ(s.undo().outcome, UndoOutcome::nothingToUndo);
}

TEST(Undo, WhilePausedAfterPlayBeganTakesBackAsTapsAct) {
    LevelSession s(gametest::triangle(), gametest::swappedStart(), game::LevelOrigin{});
    s.setBudget({3, 10});
    s.beginPlay();
    ASSERT_TRUE(s.tap(2).moved());
    s.pause();
    EXPECT_EQ(s.undo().outcome, UndoOutcome::undone);
    EXPECT_EQ(s.play().position(), gametest::swappedStart());
    s.leave();
    EXPECT_EQ(s.undo().outcome, UndoOutcome::playNotAllowed);
}

TEST(Undo, TheStepsAwardCountsTheTakeBacks) {
    // Three moves needed and a budget of four: one move taken back and made again is five steps.
    LevelSession s(gametest::triangle(), gametest::swappedStart(), game::LevelOrigin{});
    s.setBudget({4, 100});
    s.beginPlay();
    ASSERT_TRUE(s.tap(2).moved());
    ASSERT_TRUE(s.undo().undone());
    for (const int spot : gametest::solution()) ASSERT_TRUE(s.tap(spot).moved());
    EXPECT_EQ(s.play().stepsUsed(), 5);
    ASSERT_TRUE(s.awards().has_value());
    EXPECT_EQ(*s.awards(), (game::Awards{true, true, false}));
}

TEST(TakeBack, RefusesWhatIsNoTakeBackAndChangesNothing) {
    board::PlayState play(gametest::triangle(), gametest::swappedStart());
    EXPECT_THROW(play.takeBack(0, 1), std::invalid_argument);  // spot 0 is the free one
    EXPECT_THROW(play.takeBack(1, 2), std::invalid_argument);  // spot 2 is not free
    EXPECT_THROW(play.takeBack(7, 0), std::invalid_argument);
    EXPECT_EQ(play.position(), gametest::swappedStart());
    EXPECT_EQ(play.stepsUsed(), 0);
}

}  // namespace
