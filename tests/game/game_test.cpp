// The game's front door: a level played, won, left and restarted through it; its record kept before
// anything is shown; the random mode's score.
#include "game/game.h"

#include <gtest/gtest.h>

#include "game/level_record.h"
#include "game/saved_keys.h"
#include "small_board.h"

namespace {

using game::Awards;
using game::Game;
using game::LevelOrigin;
using game::MemoryProgressStore;
using gametest::setupOf;
using gametest::solution;

// Planets 0 and 1 are open from the start; planet 2 opens when planet 1 is solved.
game::StarMapPlan twoPlanets() {
    game::StarMapPlan plan;
    plan.levels = {{0, {}, true}, {1, {2}, true}, {2, {}, false}};
    return plan;
}

// The store and the log are declared before the game because members are built in that order and
// destroyed in reverse: the game holds on to the store, and its log callback writes into the list.
struct GameTest : ::testing::Test {
    MemoryProgressStore store;
    std::vector<std::string> logged;
    Game game{store, {"en", "ar"}, [this](const std::string& line) { logged.push_back(line); }};
    GameTest() { game.progress().setPlan(twoPlanets()); }

    // A failed ASSERT here returns from this helper only, so the test that called it carries on
    // with the level unsolved.
    void play(const std::vector<int>& taps) {
        for (const int spot : taps) ASSERT_TRUE(game.tap(spot).moved()) << "tap on spot " << spot;
    }
};

TEST_F(GameTest, TheSolvingTapKeepsTheRecordBeforeItReturns) {
    int told = 0;
    // The subscription has to stay in a named variable, since destroying it ends the listening.
    game::Subscription watching = game.solved.add([&](const game::LevelSession& s, const game::SolvedChange& c) {
        ++told;
        // The listeners hear it after the store holds it.
        EXPECT_EQ(store.text(game::saved::levelKey(1)), "111");
        EXPECT_TRUE(s.isSolved());
        EXPECT_EQ(c.unlocked, std::vector<int>{2});
    });
    game.startLevel(setupOf(LevelOrigin::planet(1)));
    game.beginPlay();
    play({2, 1});
    // Two of the three taps are made and the planet still has no record, so a record appears only
    // with the solving tap.
    EXPECT_FALSE(store.text(game::saved::levelKey(1)));
    const board::MoveResult last = game.tap(0);
    EXPECT_TRUE(last.solved);
    EXPECT_EQ(told, 1);
    // Leaving and quitting at once loses nothing: there is nothing left to write.
    const int writes = store.writes;
    game.leaveLevel();
    game.quit();
    EXPECT_EQ(store.writes, writes);
    EXPECT_EQ(store.text(game::saved::levelKey(1)), "111");
    // "000" is an unlocked planet with no award yet, which is not the same as having no entry in
    // the store. Solving planet 1 wrote it.
    EXPECT_EQ(store.text(game::saved::levelKey(2)), "000");
    EXPECT_NE(std::find(logged.begin(), logged.end(), "timeSuccess true"), logged.end());
}

TEST_F(GameTest, ALevelLeftEarlyThenStartedAgainEarnsOnlyWhenSolved) {
    game.startLevel(setupOf(LevelOrigin::planet(1)));
    game.beginPlay();
    play({2});
    game.leaveLevel();
    // The level can still be tapped after it is left, but the tap is refused and changes nothing.
    EXPECT_EQ(game.tap(1).outcome, board::MoveOutcome::playNotAllowed);
    EXPECT_FALSE(store.text(game::saved::levelKey(1)));

    // The last two arguments are the step budget and the seconds allowed. Three seconds of ten
    // keep the time award, while three steps against two lose the steps award. The record's digits
    // are solved, time, steps, hence "110".
    game.startLevel(setupOf(LevelOrigin::planet(1), 2, 10));
    game.beginPlay();
    game.advance(3);
    play(solution());
    EXPECT_EQ(store.text(game::saved::levelKey(1)), "110");  // three steps of a budget of two
    game.restartLevel();
    game.beginPlay();
    play(solution());
    EXPECT_EQ(store.text(game::saved::levelKey(1)), "110");
}

TEST_F(GameTest, TutorialAndFreeLevels) {
    game.startLevel(setupOf(LevelOrigin::tutorialLevel(0)));
    game.beginPlay();
    play(solution());
    EXPECT_EQ(store.text(game::saved::levelKey(0)), "111");

    // Counted after the tutorial level was solved, so that its own record does not disturb the
    // comparison below.
    const int writes = store.writes;
    game.startLevel(setupOf(LevelOrigin{}));
    game.beginPlay();
    play(solution());
    EXPECT_EQ(store.writes, writes);  // a level of no planet keeps nothing
}

TEST_F(GameTest, AModeLevelScoresOnceEvenWhenSolvedAgainAfterARestart) {
    game.progress().startRandomRun();
    game.startLevel(setupOf(LevelOrigin::modeLevel()));
    game.beginPlay();
    play(solution());
    EXPECT_EQ(game.progress().randomRun().score, 3 + 15);
    // A restart is still the same level of the series and adds nothing to the score; only the next
    // startLevel can score again.
    game.restartLevel();
    game.beginPlay();
    play(solution());
    EXPECT_EQ(game.progress().randomRun().score, 3 + 15);
    game.startLevel(setupOf(LevelOrigin::modeLevel(), 2, 1));
    game.beginPlay();
    // Two seconds against one allowed and three steps against two leave only the award for
    // solving. That is worth 5 where the first level's three awards gave 15, and the same 3 is
    // added both times, so the score goes from 18 to 26.
    game.advance(2);
    play(solution());
    EXPECT_EQ(game.progress().randomRun().score, 18 + 3 + 5);
}

TEST_F(GameTest, ADailyBoardKeepsItsRecordUnderItsDateAndRecordsOnlyImprove) {
    const game::Date day{2025, 3, 14};
    const std::string key = game::saved::dailyKey(day.text());
    std::vector<std::string> heard;
    // The listener reads the store while it is being told, so the list collected here also proves
    // that the record was written before the call.
    game::Subscription watching = game.progress().dailyRecorded.add(
        [&](const game::Date& d) { heard.push_back(d.text() + " " + store.text(key).value_or("")); });
    struct Case {
        int steps;          // the step budget: 3 earns the steps award
        float late;         // seconds gone before the first move: past 10 loses the time award
        const char* after;  // the record
    };
    // Each play is merged into the record award by award. The third play earns "110" by itself,
    // and with the stored "101" that makes "111". The last earns only "100" and takes nothing
    // away.
    const Case cases[] = {{2, 11, "100"}, {3, 11, "101"}, {2, 0, "111"}, {2, 11, "111"}};
    for (const Case& c : cases) {
        game.startLevel(setupOf(LevelOrigin::dailyBoard(day, "ABCDEFGHIJKL"), c.steps));
        game.beginPlay();
        game.advance(c.late);
        play(solution());
        EXPECT_EQ(store.text(key), c.after);
        EXPECT_EQ(game.progress().dailyAwards(day), game::awardsOf(c.after));
    }
    // The fourth entry shows that listeners are told of a solved daily board even when its record
    // did not change.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"2025-03-14 100", "2025-03-14 101", "2025-03-14 111", "2025-03-14 111"}));
    // A day never played has no awards at all, rather than awards that are all false.
    EXPECT_FALSE(game.progress().dailyAwards({2025, 3, 15}));
    // No planet's record was written on the way.
    EXPECT_FALSE(store.text(game::saved::levelKey(1)));
}

TEST_F(GameTest, ARefusedDailyRecordIsWrittenWithTheNextChange) {
    const game::Date day{2025, 3, 14};
    store.failWrites = true;
    game.startLevel(setupOf(LevelOrigin::dailyBoard(day, "ABCDEFGHIJKL")));
    game.beginPlay();
    play(solution());
    EXPECT_FALSE(store.text(game::saved::dailyKey(day.text())));
    // Still counted as solved, and written once the store takes writes again.
    EXPECT_EQ(game.progress().dailyAwards(day), (Awards{true, true, true}));
    store.failWrites = false;
    game.startLevel(setupOf(LevelOrigin::planet(1)));
    game.beginPlay();
    // This solves a planet's level, yet the key checked next is the daily board's: the write for
    // the planet carries the waiting daily record with it.
    play(solution());
    EXPECT_EQ(store.text(game::saved::dailyKey(day.text())), "111");
}

TEST_F(GameTest, ABoardOpenedByItsCodeKeepsNothing) {
    const int writes = store.writes;
    game.startLevel(setupOf(LevelOrigin::sharedBoard("ABCDEFGHIJKL")));
    game.beginPlay();
    play(solution());
    // Makes sure the play really ended in a solution; otherwise the unchanged write count would
    // prove nothing.
    EXPECT_TRUE(game.level()->isSolved());
    EXPECT_EQ(store.writes, writes);
}

TEST_F(GameTest, TheDateIsTheClocksTheGameWasHanded) {
    game.setToday([] { return game::Date{2031, 7, 9}; });
    EXPECT_EQ(game.today(), (game::Date{2031, 7, 9}));
    // The maker has not tried any board yet, so the day's board is still its first attempt.
    EXPECT_EQ(game.dailyBoard(game.today()), game::dailyBoardRequest({2031, 7, 9}));
}

TEST_F(GameTest, AStoreThatRefusesAWriteIsToldOnceUntilOneSucceeds) {
    int told = 0;
    game::Subscription watching = game.writeFailed.add([&] { ++told; });
    store.failWrites = true;
    // Both plays are solved and both fail to be stored, but the listener hears of the first
    // failure only.
    for (int i = 0; i < 2; ++i) {
        game.startLevel(setupOf(LevelOrigin::planet(1)));
        game.beginPlay();
        play(solution());
    }
    EXPECT_EQ(told, 1);
    store.failWrites = false;
    game.startLevel(setupOf(LevelOrigin::planet(2)));
    game.beginPlay();
    play(solution());
    // Planet 1's record, refused twice above, reached the store together with planet 2's. That
    // successful write also re-arms the notice, so the next refusal is told again and the count
    // becomes 2.
    EXPECT_EQ(store.text(game::saved::levelKey(1)), "111");
    store.failWrites = true;
    game.startLevel(setupOf(LevelOrigin::planet(2)));
    game.beginPlay();
    play(solution());
    EXPECT_EQ(told, 2);
}

TEST_F(GameTest, EraseForgetsEverythingAndTellsTheViews) {
    game.startLevel(setupOf(LevelOrigin::planet(1)));
    game.beginPlay();
    play(solution());
    int told = 0;
    game::Subscription watching = game.progress().erased.add([&] { ++told; });
    game.eraseAll();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(store.entries().empty());
    // The unlock is forgotten in memory as well as in the store, while the plan set by the fixture
    // still locks planet 2 behind planet 1.
    EXPECT_FALSE(game.progress().isUnlocked(2));
}

TEST(Subscription, ACancelledOrDestroyedSubscriptionIsNeverCalled) {
    game::Listeners<int> heard;
    int sum = 0;
    game::Subscription a = heard.add([&](int v) { sum += v; });
    {
        // The factor of ten shows in the sum which listener was called. The first call adds 1 +
        // 10; the second adds 2, as this subscription ended with its block; the third adds nothing
        // after the cancel.
        game::Subscription b = heard.add([&](int v) { sum += 10 * v; });
        heard(1);
    }
    heard(2);
    a.cancel();
    heard(4);
    EXPECT_EQ(sum, 1 + 10 + 2);
}

}  // namespace
