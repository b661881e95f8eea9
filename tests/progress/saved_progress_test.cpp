// The saved-progress keys and formats: "lA" records, "LastPlayed", "FirstTimeTutorial", "language".
#include <gtest/gtest.h>

#include "engine/platform/memory_settings_store.h"
#include "progress/saved_progress.h"

// Fixes the exact text and numbers that progress leaves in a settings store, so that saves already
// written stay readable. The key and record helpers are called without an object; the other tests
// write through SavedProgress and then look at the raw keys in the store, or read back through the
// same object. Each test builds its own store, or passes null, so no state carries over between
// them.
TEST(SavedProgress, LevelKeysAreTheLevelNumberInPlainDecimal) {
    EXPECT_EQ(moonshift::SavedProgress::levelKey(0), "lA0");
    EXPECT_EQ(moonshift::SavedProgress::levelKey(7), "lA7");
    EXPECT_EQ(moonshift::SavedProgress::levelKey(12), "lA12");
    EXPECT_EQ(moonshift::SavedProgress::levelKey(105), "lA105");
}

TEST(SavedProgress, ReadingARecordSetsOnlyTheFlagsWhoseDigitIsOne) {
    struct Case {
        const char* record;
        moonshift::LevelRecord before;
        moonshift::LevelRecord after;
    };
    // The position of a digit picks the flag: finished, time, steps. In "1x1" the first and third
    // are set while the x leaves the second at its earlier true; in "0111" the fourth character
    // has no flag and is ignored.
    const Case cases[] = {
        {"000", {}, {false, false, false}},
        {"100", {}, {true, false, false}},
        {"110", {}, {true, true, false}},
        {"101", {}, {true, false, true}},
        {"111", {}, {true, true, true}},
        // Other characters, and a record cut short, leave the flags as they were.
        {"1x1", {false, true, false}, {true, true, true}},
        {"1", {false, false, true}, {true, false, true}},
        {"", {true, false, false}, {true, false, false}},
        {"0111", {}, {false, true, true}},
    };
    for (const Case& c : cases) {
        moonshift::LevelRecord flags = c.before;
        moonshift::SavedProgress::applyRecord(c.record, flags);
        EXPECT_EQ(flags.finished, c.after.finished) << c.record;
        EXPECT_EQ(flags.finishedTime, c.after.finishedTime) << c.record;
        EXPECT_EQ(flags.finishedSteps, c.after.finishedSteps) << c.record;
    }
}

TEST(SavedProgress, AFinishedRecordIsOneThenTheTimeDigitThenTheStepsDigit) {
    struct Case {
        bool time, steps;
        const char* record;
    };
    for (const Case& c :
         {Case{false, false, "100"}, Case{true, false, "110"}, Case{false, true, "101"}, Case{true, true, "111"}}) {
        engine::MemorySettingsStore store;
        moonshift::SavedProgress(&store).saveFinished(1, c.time, c.steps);
        // Read from the store itself, so a matching mistake in writer and reader can't hide. A
        // failure prints the two flags side by side, "10" meaning time without steps.
        EXPECT_EQ(store.getString("lA1"), c.record) << c.time << c.steps;
    }
}

TEST(SavedProgress, UnlockingCreatesARecordOnlyWhenThereIsNone) {
    engine::MemorySettingsStore store;
    moonshift::SavedProgress saved(&store);
    saved.createLevelRecord(3);
    EXPECT_EQ(store.getString("lA3"), "000");
    saved.saveFinished(3, true, false);
    EXPECT_EQ(store.getString("lA3"), "110");
    saved.createLevelRecord(3);  // a second predecessor unlocks it again
    // Had the second call written "000" again, the finished level and its time award would be
    // lost.
    EXPECT_EQ(store.getString("lA3"), "110");
    EXPECT_FALSE(store.hasKey("lA4"));
}

TEST(SavedProgress, LastPlayedNeverStoresLevelZeroOrBelow) {
    engine::MemorySettingsStore store;
    moonshift::SavedProgress saved(&store);
    EXPECT_FALSE(saved.lastPlayed().has_value());
    saved.setLastPlayed(0);
    EXPECT_FALSE(store.hasKey("LastPlayed"));
    saved.setLastPlayed(4);
    // The earlier zero had no key to spoil; these calls check that a refused value also leaves the
    // stored 4 alone.
    saved.setLastPlayed(0);
    saved.setLastPlayed(-3);
    EXPECT_EQ(store.getInt("LastPlayed"), 4);
    EXPECT_EQ(saved.lastPlayed(), 4);
}

TEST(SavedProgress, WithoutAStoreNothingIsRememberedAndNothingBreaks) {
    moonshift::SavedProgress saved(nullptr);
    saved.createLevelRecord(1);
    saved.saveFinished(1, true, true);
    saved.setLastPlayed(3);
    // The saves above were dropped, not kept in the object, so reads after them still find
    // nothing.
    EXPECT_FALSE(saved.hasLevelRecord(1));
    EXPECT_EQ(saved.levelRecordText(1), "");
    EXPECT_FALSE(saved.lastPlayed().has_value());
}

TEST(SavedProgress, TheIntroFlagIsOneOnceSetAndEraseAllForgetsEveryKey) {
    engine::MemorySettingsStore store;
    moonshift::SavedProgress saved(&store);
    EXPECT_FALSE(saved.firstTimeTutorial().has_value());
    saved.markIntroTutorialDone();
    EXPECT_EQ(store.getInt("FirstTimeTutorial"), 1);
    EXPECT_EQ(saved.firstTimeTutorial(), 1);
    saved.saveFinished(1, false, true);
    saved.setLastPlayed(3);
    // These two keys are written past SavedProgress, so eraseAll must clear the whole store and
    // not just the keys this class writes.
    store.setInt("language", 7);
    store.setInt("MusicMuted", 1);
    saved.eraseAll();
    for (const char* key : {"FirstTimeTutorial", "lA1", "LastPlayed", "language", "MusicMuted"})
        EXPECT_FALSE(store.hasKey(key)) << key;
    EXPECT_FALSE(saved.firstTimeTutorial().has_value());
}

TEST(SavedProgress, WithoutAStoreTheIntroFlagAndEraseAllDoNothing) {
    moonshift::SavedProgress saved(nullptr);
    saved.markIntroTutorialDone();
    saved.eraseAll();
    EXPECT_FALSE(saved.firstTimeTutorial().has_value());
}
