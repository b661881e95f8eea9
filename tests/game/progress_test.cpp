// The player's progress: records written the moment they are earned, only ever improving; unlocks,
// tallies, constellations and the random mode, read back as a new start reads them.
#include "game/progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/saved_keys.h"

namespace {

using game::Awards;
using game::MemoryProgressStore;
using game::Progress;
using game::StarMapPlan;

// 0 (the tutorial) and 1 open; 1 unlocks 2 and 3; 2 and 3 unlock 4. Constellations {1, 2} and {3, 4}.
StarMapPlan smallMap() {
    StarMapPlan plan;
    plan.levels = {{0, {}, true}, {1, {2, 3}, true}, {2, {4}, false}, {3, {4}, false}, {4, {}, false}};
    plan.constellations = {{1, 2}, {3, 4}};
    return plan;
}

std::string stored(const MemoryProgressStore& store, int level) {
    return store.text(game::saved::levelKey(level)).value_or("(none)");
}

TEST(Progress, ASolveIsWrittenAtOnceWithWhatItUnlocks) {
    MemoryProgressStore store;
    Progress p(store);
    p.setPlan(smallMap());
    EXPECT_TRUE(p.isUnlocked(1));
    EXPECT_FALSE(p.isUnlocked(2));

    const game::SolvedChange c = p.levelSolved(1, {true, true, false});
    EXPECT_TRUE(c.saved);
    EXPECT_EQ(stored(store, 1), "110");
    EXPECT_EQ(stored(store, 2), "000");
    EXPECT_EQ(stored(store, 3), "000");
    EXPECT_EQ(stored(store, 4), "(none)");
    EXPECT_EQ(c.unlocked, (std::vector<int>{2, 3}));
    EXPECT_EQ(c.before, Awards{});
    EXPECT_EQ(c.after, (Awards{true, true, false}));
    EXPECT_TRUE(p.isUnlocked(2));

    // A new start reads the same.
    Progress again(store);
    again.setPlan(smallMap());
    EXPECT_EQ(again.awards(1), (Awards{true, true, false}));
    EXPECT_TRUE(again.isUnlocked(3));
    EXPECT_FALSE(again.isUnlocked(4));
}

TEST(Progress, RecordsOnlyImproveAlsoAgainstWhatAnotherWindowWrote) {
    struct Case {
        const char* name;
        std::string before;  // in the store before the solve ("" for none)
        Awards earned;
        std::string after;
    };
    const Case cases[] = {
        {"first solve, slow and long", "", {true, false, false}, "100"},
        {"a worse play keeps the awards", "111", {true, false, false}, "111"},
        {"awards add up", "110", {true, false, true}, "111"},
        {"an unlocked level", "000", {true, true, true}, "111"},
        {"a record from elsewhere is read as far as it goes", "1x1", {true, false, false}, "101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryProgressStore store;
        if (!c.before.empty()) store.setText(game::saved::levelKey(1), c.before);
        Progress p(store);
        p.setPlan(smallMap());
        p.levelSolved(1, c.earned);
        EXPECT_EQ(stored(store, 1), c.after);
    }
    // Another window wrote "111" after this one read the store: the slower play does not undo it.
    MemoryProgressStore store;
    Progress mine(store);
    mine.setPlan(smallMap());
    store.setText(game::saved::levelKey(1), "111");
    mine.levelSolved(1, {true, false, false});
    EXPECT_EQ(stored(store, 1), "111");
}

TEST(Progress, AnUnlockNeverOverwritesAStoredRecord) {
    MemoryProgressStore store;
    Progress p(store);
    p.setPlan(smallMap());
    store.setText(game::saved::levelKey(2), "111");  // written meanwhile by another window
    p.levelSolved(1, {true, false, false});
    EXPECT_EQ(stored(store, 2), "111");
}

TEST(Progress, TalliesConstellationsAndTheRandomMode) {
    MemoryProgressStore store;
    Progress p(store);
    p.setPlan(smallMap());
    EXPECT_EQ(p.tallies(), (game::Tallies{4, 0, 0, 0}));
    p.levelSolved(0, {true, true, true});  // the tutorial is left out of the tallies
    EXPECT_EQ(p.tallies().completed, 0);
    p.levelSolved(1, {true, true, false});
    const game::SolvedChange second = p.levelSolved(2, {true, false, true});
    EXPECT_EQ(second.completedConstellations, (std::vector<int>{0}));
    EXPECT_FALSE(second.randomModeOpened);
    EXPECT_TRUE(p.constellationComplete(0));
    EXPECT_FALSE(p.constellationComplete(1));
    p.levelSolved(3, {true, false, false});
    const game::SolvedChange last = p.levelSolved(4, {true, false, false});
    EXPECT_TRUE(last.randomModeOpened);
    EXPECT_TRUE(p.randomModeOpen());
    EXPECT_EQ(p.tallies(), (game::Tallies{4, 4, 1, 1}));
    // Solving again opens nothing new.
    EXPECT_FALSE(p.levelSolved(4, {true, true, true}).randomModeOpened);

    Progress again(store);
    again.setPlan(smallMap());
    EXPECT_TRUE(again.randomModeOpen());
}

TEST(Progress, AFailedWriteIsReportedAndTheNextOneTriesAgain) {
    MemoryProgressStore store;
    Progress p(store);
    p.setPlan(smallMap());
    store.failWrites = true;
    EXPECT_FALSE(p.levelSolved(1, {true, true, true}).saved);
    EXPECT_TRUE(p.lastWriteFailed());
    EXPECT_TRUE(p.isFinished(1));  // the game goes on with what was earned
    store.failWrites = false;
    EXPECT_TRUE(p.levelSolved(2, {true, false, false}).saved);
    EXPECT_FALSE(p.lastWriteFailed());
    EXPECT_EQ(stored(store, 1), "111");  // written again with the next change
    EXPECT_EQ(stored(store, 2), "100");
}

TEST(Progress, LastPlayedIntroAndErase) {
    MemoryProgressStore store;
    Progress p(store);
    p.setPlan(smallMap());
    EXPECT_FALSE(p.lastPlayed());
    p.setLastPlayed(0);  // the tutorial is never the planet played last
    EXPECT_FALSE(store.number(game::saved::kLastPlayed));
    p.setLastPlayed(3);
    EXPECT_EQ(p.lastPlayed(), 3);
    store.setNumber(game::saved::kLastPlayed, 99);
    EXPECT_FALSE(p.lastPlayed());
    p.checkLastPlayed(1);
    EXPECT_EQ(store.number(game::saved::kLastPlayed), 1);

    EXPECT_FALSE(p.introSeen());
    store.setNumber(game::saved::kFirstTimeTutorial, 0);
    EXPECT_FALSE(p.introSeen());
    p.markIntroSeen();
    EXPECT_TRUE(p.introSeen());

    p.levelSolved(1, {true, true, true});
    p.eraseAll();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(p.isFinished(1));
    EXPECT_FALSE(p.isUnlocked(2));
    EXPECT_TRUE(p.isUnlocked(1));
    EXPECT_FALSE(p.introSeen());
}

TEST(Progress, ADamagedRecordKeepsTheLevelUnlockedWithTheAwardsItStillShows) {
    struct Case {
        const char* found;
        Awards awards;
        const char* afterASlowSolve;
    };
    const Case cases[] = {
        {"111", {true, true, true}, "111"},
        {"i:1x", {true, false, false}, "100"},
        {"s:011", {false, true, true}, "111"},
        {"000", {}, "100"},
        {"yes", {}, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        MemoryProgressStore store;
        store.damage(game::saved::levelKey(2), c.found);
        std::vector<std::string> log;
        Progress p(store, [&](const std::string& line) { log.push_back(line); });
        p.setPlan(smallMap());
        EXPECT_TRUE(p.isUnlocked(2));
        EXPECT_EQ(p.awards(2), c.awards);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].rfind(std::string("lA2: the stored record \"") + c.found + "\" is damaged", 0), 0u) << log[0];
        // The next solve writes what was kept and what was earned, in the game's own form.
        p.levelSolved(2, {true, false, false});
        EXPECT_EQ(stored(store, 2), c.afterASlowSolve);
    }
}

TEST(Progress, AnUnreadableIntroFlagLeavesTheChoiceToTheRecords) {
    struct Case {
        const char* name;
        std::function<void(MemoryProgressStore&)> stored;
        bool intro;
    };
    const auto damagedFlag = [](MemoryProgressStore& s) { s.damage(game::saved::kFirstTimeTutorial, "yes"); };
    const Case cases[] = {
        {"nothing stored: a new player", [](MemoryProgressStore&) {}, true},
        {"the flag", [](MemoryProgressStore& s) { s.setNumber(game::saved::kFirstTimeTutorial, 1); }, false},
        {"a stored 0", [](MemoryProgressStore& s) { s.setNumber(game::saved::kFirstTimeTutorial, 0); }, true},
        {"a record but no flag", [](MemoryProgressStore& s) { s.setText(game::saved::levelKey(1), "100"); }, true},
        {"damaged, nothing else", damagedFlag, true},
        {"damaged, a record",
         [&](MemoryProgressStore& s) {
             damagedFlag(s);
             s.setText(game::saved::levelKey(2), "000");
         },
         false},
        {"damaged, a damaged record",
         [&](MemoryProgressStore& s) {
             damagedFlag(s);
             s.damage(game::saved::levelKey(3), "?");
         },
         false},
        {"damaged, a planet played last",
         [&](MemoryProgressStore& s) {
             damagedFlag(s);
             s.setNumber(game::saved::kLastPlayed, 4);
         },
         false},
        {"damaged, only the tutorial's record",
         [&](MemoryProgressStore& s) {
             damagedFlag(s);
             s.setText(game::saved::levelKey(0), "111");
         },
         true},
        {"a text where the number belongs, a record",
         [](MemoryProgressStore& s) {
             s.setText(game::saved::kFirstTimeTutorial, "1");
             s.setText(game::saved::levelKey(1), "110");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryProgressStore store;
        c.stored(store);
        Progress p(store);
        p.setPlan(smallMap());
        EXPECT_EQ(p.opensOnIntro(), c.intro);
    }
}

TEST(Progress, ARecordAnotherWindowChangedIsReadAgainAndListenersHearWhich) {
    MemoryProgressStore store;
    Progress p(store);
    p.setPlan(smallMap());
    std::vector<std::vector<int>> heard;
    const game::Subscription listening = p.changedElsewhere.add([&](const std::vector<int>& l) { heard.push_back(l); });

    // The other window solved planet 1 with every award, which unlocked 2 and 3.
    store.setText(game::saved::levelKey(1), "111");
    store.setText(game::saved::levelKey(2), "000");
    store.setText(game::saved::levelKey(3), "000");
    const std::vector<std::string> keys{"lA1", "lA2", "lA3", "LastPlayed", "language", "lA99", "lA"};
    EXPECT_EQ(p.storeChanged(keys), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.awards(1), (Awards{true, true, true}));
    EXPECT_TRUE(p.isUnlocked(3));
    EXPECT_EQ(heard, (std::vector<std::vector<int>>{{1, 2, 3}}));
    // Told again of keys that hold what this window already has: nothing changed, nobody is told.
    EXPECT_TRUE(p.storeChanged({"lA1"}).empty());
    EXPECT_EQ(heard.size(), 1u);

    // This window then solves planet 1 slowly: the store keeps the other window's awards.
    p.levelSolved(1, {true, false, false});
    EXPECT_EQ(stored(store, 1), "111");

    // Erased there: gone here too, the random mode shut again.
    p.openRandomMode();
    store.eraseAll();
    EXPECT_EQ(p.storeChanged({"lA1", "lA2", "lA3"}), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(p.isFinished(1));
    EXPECT_FALSE(p.isUnlocked(2));
    EXPECT_TRUE(p.isUnlocked(1));
    EXPECT_FALSE(p.randomModeOpen());
}

TEST(Progress, ARecordNotYetStoredKeepsTheBetterOfItAndAnotherWindowsAndIsWrittenLater) {
    MemoryProgressStore store;
    Progress p(store);
    p.setPlan(smallMap());
    store.failWrites = true;
    p.levelSolved(1, {true, true, false});  // refused: kept in this window only
    store.failWrites = false;
    // Meanwhile the other window stored a slower solve of its own.
    store.setText(game::saved::levelKey(1), "101");
    EXPECT_EQ(p.storeChanged({"lA1"}), (std::vector<int>{1}));
    EXPECT_EQ(p.awards(1), (Awards{true, true, true}));
    // The next change writes the better of both.
    p.levelSolved(2, {true, false, false});
    EXPECT_EQ(stored(store, 1), "111");
}

// Series after series, each a list of the points its levels scored; the best as a new start reads it.
TEST(Progress, TheRandomModesBestScoreIsKeptTheMomentASeriesPassesIt) {
    MemoryProgressStore store;
    {
        Progress p(store);
        p.setPlan(smallMap());
        EXPECT_EQ(p.randomBest(), 0);
        p.startRandomRun();
        p.addRandomScore(12);
        EXPECT_EQ(store.number(game::saved::kRandomModeBest), 12) << "written before the series ends";
        p.addRandomScore(9);
        EXPECT_EQ(p.randomBest(), 21);
        EXPECT_TRUE(p.randomRun().isNewBest());
        // A game closed in the middle of a series: nothing more is asked of it.
    }
    Progress again(store);
    again.setPlan(smallMap());
    EXPECT_EQ(again.randomBest(), 21);
    again.startRandomRun();
    EXPECT_EQ(again.randomRun().bestBefore, 21);
    again.addRandomScore(20);
    EXPECT_EQ(again.randomBest(), 21) << "a lower series leaves the best alone";
    EXPECT_FALSE(again.randomRun().isNewBest());
    again.addRandomScore(5);
    EXPECT_EQ(store.number(game::saved::kRandomModeBest), 25);
    EXPECT_TRUE(again.randomRun().isNewBest());
    EXPECT_EQ(again.randomRun().bestBefore, 21);

    store.setText(game::saved::kRandomModeBest, "lots");  // not a number the game wrote
    EXPECT_EQ(again.randomBest(), 0);
    again.eraseAll();
    EXPECT_EQ(again.randomBest(), 0);
}

TEST(Progress, TheNextNewLevelIsTheLowestUnlockedOneNotYetFinished) {
    MemoryProgressStore store;
    Progress p(store);
    p.setPlan(smallMap());
    EXPECT_EQ(p.nextNewLevel(), 1) << "the tutorial's 0 never counts";
    p.levelSolved(1, {true, false, false});
    EXPECT_EQ(p.nextNewLevel(), 2);
    p.levelSolved(1, {true, true, true});  // played again: the next new one stays
    EXPECT_EQ(p.nextNewLevel(), 2);
    p.levelSolved(3, {true, false, false});
    EXPECT_EQ(p.nextNewLevel(), 2);
    p.levelSolved(2, {true, false, false});
    EXPECT_EQ(p.nextNewLevel(), 4);
    p.levelSolved(4, {true, false, false});
    EXPECT_FALSE(p.nextNewLevel()) << "every level finished";
}

TEST(Progress, TheRandomScoreIsTheFewestMovesAndABonusPerAward) {
    EXPECT_EQ(Progress::randomScore(14, {true, false, false}), 14 + 5);
    EXPECT_EQ(Progress::randomScore(14, {true, true, true}), 14 + 15);
    EXPECT_EQ(Progress::randomScore(-1, {true, true, false}), 10);
}

}  // namespace
