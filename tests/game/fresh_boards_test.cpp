// The boards the game makes for itself: the random mode's series goes on past its pool with fresh
// boards that grow harder, and today's board is the same for everyone on a date.
#include "game/fresh_boards.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/rules/board_generator.h"
#include "game/board_maker.h"
#include "game/game.h"
#include "game/progress.h"

namespace {

using game::Date;

Date nextDay(const Date& date) {
    if (const std::optional<Date> next = game::dateOf(date.year, date.month, date.day + 1)) return *next;
    if (const std::optional<Date> next = game::dateOf(date.year, date.month + 1, 1)) return *next;
    return Date{date.year + 1, 1, 1};
}

// The game's draws, scripted: pool draws in the order given, then counting up for seeds.
struct ScriptedDraws {
    std::vector<int> pool;
    std::size_t next = 0;
    int counter = 0;
    game::Draw draw() {
        return [this](int n) {
            if (n < 100 && next < pool.size()) return pool[next++] % n;
            return ++counter % n;
        };
    }
};

TEST(RandomRun, ThePoolUntilEveryBoardWasShownThenFreshBoards) {
    game::MemoryProgressStore store;
    game::Progress progress(store);
    progress.startRandomRun();
    // A pool of three: the same board twice in a row, then the other two.
    ScriptedDraws draws{{1, 1, 0, 0, 2}};
    const game::Draw draw = draws.draw();
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        const game::RandomDraw next = progress.drawRandomLevel(3, draw);
        EXPECT_FALSE(next.fresh) << i;
        shown.push_back(next.poolIndex);
        // No fresh board is known while a board of the pool has not been shown.
        EXPECT_FALSE(progress.randomRun().upcoming) << i;
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 0, 0}));
    // The first fresh board is known as soon as the pool's last new board is drawn.
    const game::RandomDraw fifth = progress.drawRandomLevel(3, draw);
    EXPECT_EQ(fifth.poolIndex, 2);
    ASSERT_TRUE(progress.randomRun().upcoming);
    board::BoardRequest expected = *progress.randomRun().upcoming;

    // Past the pool every draw is the fresh board known before it, and the next one is drawn.
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 5; ++i) {
        const game::RandomDraw next = progress.drawRandomLevel(3, draw);
        ASSERT_TRUE(next.fresh) << i;
        EXPECT_EQ(next.poolIndex, -1);
        EXPECT_EQ(*next.fresh, expected) << i;
        EXPECT_EQ(next.fresh->target, game::freshBoardTarget(i)) << i;
        EXPECT_EQ(progress.randomRun().freshDrawn, i + 1);
        seeds.insert(next.fresh->seed);
        ASSERT_TRUE(progress.randomRun().upcoming);
        expected = *progress.randomRun().upcoming;
    }
    EXPECT_EQ(seeds.size(), 5u);

    // A new series starts with the pool again.
    progress.startRandomRun();
    EXPECT_FALSE(progress.drawRandomLevel(3, draw).fresh);
    EXPECT_EQ(progress.randomRun().freshDrawn, 0);
}

TEST(RandomRun, APoolOfOneIsShownOnceThenTheBoardsAreFresh) {
    game::MemoryProgressStore store;
    game::Progress progress(store);
    ScriptedDraws draws;
    const game::Draw draw = draws.draw();
    EXPECT_EQ(progress.drawRandomLevel(1, draw).poolIndex, 0);
    EXPECT_TRUE(progress.drawRandomLevel(1, draw).fresh);
    EXPECT_TRUE(progress.drawRandomLevel(1, draw).fresh);
}

TEST(FreshBoards, TheTargetsRiseSlowlyFromThePoolsMiddleToTheirCeiling) {
    EXPECT_EQ(game::freshBoardTarget(0), (board::BoardTarget{11, 3, 20, false, false}));
    board::BoardTarget before = game::freshBoardTarget(0);
    int oneWay = 0, coloured = 0;
    for (int k = 1; k <= 300; ++k) {
        const board::BoardTarget t = game::freshBoardTarget(k);
        SCOPED_TRACE(board::describeTarget(t) + " at " + std::to_string(k));
        EXPECT_EQ(board::targetProblem(1, t), "");
        // Never easier than the one before, and never more than one step harder at once.
        EXPECT_GE(t.spots, before.spots);
        EXPECT_LE(t.spots, before.spots + 1);
        EXPECT_GE(t.colours, before.colours);
        EXPECT_LE(t.colours, before.colours + 1);
        EXPECT_GE(t.minMoves, before.minMoves);
        EXPECT_LE(t.minMoves, before.minMoves + 3);
        oneWay += t.oneWay ? 1 : 0;
        coloured += t.coloured ? 1 : 0;
        if (k < 6) {
            EXPECT_FALSE(t.oneWay || t.coloured);
        }
        before = t;
    }
    EXPECT_EQ(before, (board::BoardTarget{16, 5, 40, false, false}));
    EXPECT_GT(oneWay, 80);
    EXPECT_GT(coloured, 80);
}

TEST(FreshBoards, TheGeneratorMakesTheFirstFiftyRungs) {
    // Two seeds a rung; a board that cannot be made is replaced by the series' next draw, so a rare
    // failure is allowed, a rung that fails on both is not.
    int failures = 0;
    for (int k = 0; k < 50; k += 6) {
        const board::BoardTarget t = game::freshBoardTarget(k);
        int made = 0;
        for (std::uint64_t seed : {std::uint64_t{11} + static_cast<std::uint64_t>(k), std::uint64_t{977}}) {
            const board::GenerationResult r = board::generateBoard(seed, t);
            made += r.ok() ? 1 : 0;
            if (r.ok()) {
                EXPECT_EQ(r.board->target, t);
            }
        }
        EXPECT_GT(made, 0) << board::describeTarget(t);
        failures += 2 - made;
    }
    EXPECT_LE(failures, 1);
}

TEST(DailyBoard, TheSameDateGivesTheSameMediumBoardAndTheNextDayAnother) {
    std::set<std::uint64_t> seeds;
    std::set<int> spots, moves;
    bool oneWay = false, coloured = false;
    Date date{2025, 1, 1};
    for (int i = 0; i < 90; ++i, date = nextDay(date)) {
        const board::BoardRequest today = game::dailyBoardRequest(date);
        EXPECT_EQ(game::dailyBoardRequest(date), today) << date.text();
        EXPECT_NE(game::dailyBoardRequest(date, 1), today) << date.text();
        const board::BoardTarget& t = today.target;
        EXPECT_EQ(board::targetProblem(today.seed, t), "") << date.text();
        EXPECT_GE(t.spots, 10);
        EXPECT_LE(t.spots, 12);
        EXPECT_GE(t.colours, 3);
        EXPECT_LE(t.colours, 4);
        EXPECT_GE(t.minMoves, 16);
        EXPECT_LE(t.minMoves, 22);
        seeds.insert(today.seed);
        spots.insert(t.spots);
        moves.insert(t.minMoves);
        oneWay = oneWay || t.oneWay;
        coloured = coloured || t.coloured;
    }
    EXPECT_EQ(seeds.size(), 90u);
    EXPECT_EQ(spots.size(), 3u);
    EXPECT_GE(moves.size(), 5u);
    EXPECT_TRUE(oneWay && coloured);
}

TEST(DailyBoard, AnAttemptTheGeneratorCannotMakeGivesWayToTheNext) {
    // The first day from 2025 whose first attempt the generator cannot make.
    Date day{2025, 1, 1};
    for (int i = 0; i < 2000; ++i, day = nextDay(day)) {
        const board::BoardRequest r = game::dailyBoardRequest(day);
        if (!board::generateBoard(r.seed, r.target).ok()) break;
    }
    const board::BoardRequest first = game::dailyBoardRequest(day, 0);
    ASSERT_FALSE(board::generateBoard(first.seed, first.target).ok()) << "no day's first attempt fails";

    game::MemoryProgressStore store;
    game::Game g(store);
    // Until the maker has tried it, the first attempt is the day's board; once it failed, the next.
    EXPECT_EQ(g.dailyBoard(day), first);
    g.boards().want(first);
    while (g.boards().work(100000)) {
    }
    ASSERT_TRUE(g.boards().made(first));
    EXPECT_EQ(g.dailyBoard(day), game::dailyBoardRequest(day, 1));
}

TEST(DailyBoard, EveryDayOfAQuarterHasABoard) {
    Date date{2026, 1, 1};
    int fallbacks = 0;
    for (int i = 0; i < 90; ++i, date = nextDay(date)) {
        int attempt = 0;
        while (attempt < game::kDailyBoardAttempts) {
            const board::BoardRequest r = game::dailyBoardRequest(date, attempt);
            if (board::generateBoard(r.seed, r.target).ok()) break;
            ++attempt;
        }
        EXPECT_LT(attempt, game::kDailyBoardAttempts) << date.text();
        fallbacks += attempt;
    }
    EXPECT_LE(fallbacks, 6);
}

}  // namespace
