// The progress tracker: saving successes, restoring the star map at start, tallies and their log
// lines, constellations, the random-mode check and the last-played planet.
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/render/line_renderer.h"
#include "star_map_fixture.h"

namespace {

// 1 -> 2 -> {3, 4} -> 5: level 5 has two predecessors. Constellations {1, 2} and {3, 4, 5}.
StarMapPlan branchingPlan() {
    // Level 5 has no entry among the successors, so its success unlocks nothing and draws no line.
    // The whole map yields five lines, one for each pair of level and successor.
    StarMapPlan plan;
    plan.levels = 5;
    plan.successors = {{1, {2}}, {2, {3, 4}}, {3, {5}}, {4, {5}}};
    plan.constellations = {{1, 2}, {3, 4, 5}};
    return plan;
}

// Planets stand at depth 0 and the fixture's camera at -50, so the larger offset is the farther
// one: lines lie just behind the planets and the arrow just behind the lines.
const engine::Vec3 kLineOffset{0, 0, 0.4f};
const engine::Vec3 kArrowOffset{0, 0, 0.5f};

// Reads the start colour alone, which is enough here because the line template gives both ends the
// same alpha of 0.5.
float lineAlpha(const moonshift::Line& line) { return line.renderer()->startColor.a; }

}  // namespace

// The finishes of one case run on the same store, so each builds on the record left by the one
// before. In the first case a plain finish gives 100, a finish in time raises it to 110, and a
// third without awards leaves 110: an award once won stays.
TEST(ProgressTracker, SuccessRecordsAndAwardPicturesOnlyEverGainAwards) {
    struct Finish {
        bool time, steps;
        // The three digits stand for finished, in time and within the steps, in that order. An
        // unlocked level that was not finished yet reads 000.
        const char* record;
    };
    struct Case {
        std::vector<Finish> finishes;
        const char* pictures[3];
        // Tallies count levels, not finishes: three finishes of level 3 still make one completed
        // level.
        int completedTime, completedSteps;
    };
    const Case cases[] = {
        {{{false, false, "100"}, {true, false, "110"}, {false, false, "110"}},
         {"award-complete.svg", "award-time.svg", "award-empty.svg"},
         1,
         0},
        {{{false, true, "101"}}, {"award-complete.svg", "award-empty.svg", "award-steps.svg"}, 0, 1},
        {{{true, true, "111"}, {false, false, "111"}},
         {"award-complete.svg", "award-time.svg", "award-steps.svg"},
         1,
         1},
    };
    for (const Case& c : cases) {
        engine::MemorySettingsStore store;
        StarMap map(store, branchingPlan());
        map.startAndRestore();
        for (const Finish& f : c.finishes) {
            // Nothing has unlocked level 3 here, as 1 and 2 were not solved. The success alone is
            // enough to write its record.
            map.solved(3, f.time, f.steps);
            EXPECT_EQ(store.getString("lA3"), f.record);
        }
        // Slots follow the digits of the record, and a slot whose award was not won keeps the
        // empty picture.
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(map.awardPicture(3, slot), c.pictures[slot]) << slot;
        EXPECT_EQ(map.progress->tallies().completed, 1);
        EXPECT_EQ(map.progress->tallies().inTime, c.completedTime);
        EXPECT_EQ(map.progress->tallies().inSteps, c.completedSteps);
        EXPECT_TRUE(map.button(3).finished());
    }
}

TEST(ProgressTracker, ASuccessUnlocksTheSuccessorsAndASecondUnlockKeepsTheirRecord) {
    engine::MemorySettingsStore store;
    StarMap map(store, branchingPlan());
    map.startAndRestore();
    EXPECT_EQ(map.planetPicture(3), "planet-locked.svg");

    // The first success unlocks 2, the second unlocks both 3 and 4 with a fresh 000. Level 5 still
    // has no key, because neither of its predecessors is finished.
    map.solved(1, false, false);
    map.solved(2, false, false);
    EXPECT_EQ(store.getString("lA3"), "000");
    EXPECT_EQ(store.getString("lA4"), "000");
    EXPECT_TRUE(map.button(3).isUnlocked());
    EXPECT_EQ(map.planetPicture(3), "planet-01.svg");
    EXPECT_FALSE(store.hasKey("lA5"));

    // Level 5 has to be finished before its second predecessor is. Only then does the later unlock
    // meet a record it could spoil: a reset would turn 100 back into 000.
    map.solved(3, true, false);
    map.solved(5, false, false);
    ASSERT_EQ(store.getString("lA5"), "100");
    // Kept only to compare addresses. Do not read through it after the next success, which
    // replaces this planet.
    const engine::Object* planetBefore = map.button(5).planet.get();
    map.solved(4, false, false);  // the second predecessor of 5
    EXPECT_EQ(store.getString("lA5"), "100");
    EXPECT_TRUE(map.button(5).finished());
    EXPECT_NE(map.button(5).planet.get(), planetBefore);  // a fresh copy of the planet
    // The children are counted a frame later, so that the total allows for one planet and not for
    // the old and the new copy together.
    map.harness->frames(1);
    EXPECT_EQ(map.button(5).object().childCount(), 3u + 1u + 1u);  // award slots, label, one planet

    // 1-2, 2-3, 2-4, 3-5, 4-5, in the order the successes drew them.
    ASSERT_EQ(map.progress->planetLines.size(), 5u);
    // Level 4 was solved last, so its line to 5 is at the back. By the fixture's layout it runs
    // from (2, 12) to (-2, 15), both ends at depth 0.4.
    const moonshift::Line& last = *map.progress->planetLines.back();
    const engine::Vec3 from = map.button(4).object().position(), to = map.button(5).object().position();
    EXPECT_EQ(last.renderer()->points[0], from + kLineOffset);
    EXPECT_EQ(last.renderer()->points[1], to + kLineOffset);
    EXPECT_EQ(last.object().parent(), map.folder);
    EXPECT_EQ(last.object().localPosition, (kLineOffset));
    // Drawn lines keep their template's colour: nothing fades a line drawn after the start.
    EXPECT_FLOAT_EQ(lineAlpha(last), 0.5f);
}

TEST(ProgressTracker, RestoreAtStartWaitsOneSecondThenRestoresHidesAndTallies) {
    engine::MemorySettingsStore store;
    // Levels 1 and 2 are finished and 3 is merely unlocked. Level 4 has no record although the
    // finished level 2 leads to it, a gap the restore must leave as it is.
    store.setString("lA1", "111");
    store.setString("lA2", "101");
    store.setString("lA3", "000");
    StarMap map(store, branchingPlan());
    engine::LogCapture log;

    // Shown as the scene has it until the restore a second in.
    map.harness->seconds(0.5);
    EXPECT_EQ(map.planetPicture(2), "planet-locked.svg");
    EXPECT_EQ(map.awardPicture(1, 0), "award-empty.svg");

    // Together with the first half second this makes 1.1 seconds, just past the wait.
    map.harness->seconds(0.6);
    EXPECT_TRUE(map.button(2).finished());
    EXPECT_FALSE(map.button(2).awards().inTime);
    EXPECT_TRUE(map.button(2).awards().inSteps);
    EXPECT_TRUE(map.button(3).isUnlocked());
    EXPECT_FALSE(map.button(3).finished());
    // 2 is finished but 4 has no record: the line to it is drawn, and it stays locked.
    EXPECT_FALSE(map.button(4).isUnlocked());
    EXPECT_EQ(map.planetPicture(4), "planet-locked.svg");
    EXPECT_FALSE(store.hasKey("lA4"));
    EXPECT_EQ(map.awardPicture(2, 1), "award-empty.svg");
    EXPECT_EQ(map.awardPicture(2, 2), "award-steps.svg");

    // Counted digit by digit over 111, 101 and 000: the first digits give 2, the middle ones 1 and
    // the last ones 2.
    EXPECT_EQ(map.progress->tallies().completed, 2);
    EXPECT_EQ(map.progress->tallies().inTime, 1);
    EXPECT_EQ(map.progress->tallies().inSteps, 2);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Number Of Levels Completed:  2", "score:  2"}));

    ASSERT_EQ(map.progress->planetLines.size(), 3u);  // 1-2, 2-3, 2-4
    // Lines drawn by the restore stay invisible until showPlanetLines fades them in, unlike those
    // drawn by a later success, which show at once.
    for (const auto& line : map.progress->planetLines) EXPECT_EQ(lineAlpha(*line), 0.0f);
    EXPECT_EQ(map.formations[0]->label->text, "Constellation 0");
    EXPECT_TRUE(map.formations[0]->complete());
    EXPECT_EQ(map.formations[1]->label->text, "?");
    EXPECT_FALSE(map.progress->randomModeOpen());
    // Restoring reads the records and never writes them.
    EXPECT_EQ(store.getString("lA1"), "111");
    EXPECT_EQ(store.getString("lA3"), "000");
}

TEST(ProgressTracker, AFreshInstallationHasNothingFinishedAndMarksTheFirstPlanet) {
    engine::MemorySettingsStore store;
    StarMap map(store, branchingPlan());
    engine::LogCapture log;
    map.startAndRestore();
    EXPECT_EQ(map.progress->tallies().completed + map.progress->tallies().inTime + map.progress->tallies().inSteps, 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Number Of Levels Completed:  0", "score:  0"}));
    for (const moonshift::Constellation* f : map.formations) EXPECT_EQ(f->label->text, "?");
    EXPECT_TRUE(map.progress->planetLines.empty());
    // With no stored number the first planet is marked, but nothing is written back: the key stays
    // absent until a level is set as last played.
    EXPECT_EQ(map.progress->lastPlanet.get(), &map.button(1));
    EXPECT_EQ(map.arrow->position(), map.button(1).object().position() + kArrowOffset);
    EXPECT_FALSE(store.hasKey("LastPlayed"));
    EXPECT_FALSE(store.hasKey("lA1"));  // unlocked by the scene data, without a record
    EXPECT_FALSE(map.progress->randomModeOpen());
}

// A number that names a button is kept, and one that does not falls back to level 1 and is
// overwritten with 1. The button list has six entries, 0 to 5, so 5 is the last usable number.
TEST(ProgressTracker, TheStoredLastPlayedPicksThePlanetOrIsRewrittenWithTheFirst) {
    struct Case {
        std::optional<int> stored;
        int marked;
        std::optional<int> storedAfter;
    };
    const Case cases[] = {
        {std::nullopt, 1, std::nullopt},
        {3, 3, 3},
        {5, 5, 5},
        {25, 1, 1},  // more than there are buttons
        {6, 1, 1},   // one past the last entry
        {-2, 1, 1},
        {0, 1, 1},  // entry 0 is missing in this map
    };
    for (const Case& c : cases) {
        engine::MemorySettingsStore store;
        if (c.stored) store.setInt("LastPlayed", *c.stored);
        StarMap map(store, branchingPlan());
        // One frame is enough, because the last planet is picked when the tracker starts and not
        // by the restore a second later.
        map.harness->frames(1);
        // The 99 only labels the case without a stored number in a failure message.
        EXPECT_EQ(map.progress->lastPlanet.get(), &map.button(c.marked)) << c.stored.value_or(99);
        // Nothing is finished: the arrow points at the first planet, the one to play next.
        EXPECT_EQ(map.arrow->position(), map.button(1).object().position() + kArrowOffset);
        EXPECT_EQ(store.hasKey("LastPlayed"), c.storedAfter.has_value());
        if (c.storedAfter) {
            EXPECT_EQ(store.getInt("LastPlayed"), *c.storedAfter);
        }
    }
}

TEST(ProgressTracker, SetLastPlayedSkipsLevelZeroAndMovesTheArrow) {
    engine::MemorySettingsStore store;
    StarMapPlan plan = branchingPlan();
    StarMap map(store, plan);
    // A tutorial level as entry 0.
    engine::Object& tutorialObject = map.harness->scene->create("Tutorial Button");
    moonshift::LevelButton& tutorial = tutorialObject.addComponent<moonshift::LevelButton>();
    // Has to be filled in before the first frame, so that the tracker already starts with an entry
    // 0.
    map.progress->levelButtons[0] = &tutorial;
    map.startAndRestore();

    // Level 4 goes first so that a wrongly accepted tutorial would show, both as a changed number
    // in the store and as a changed planet.
    map.progress->setLastPlayed(map.button(4));
    EXPECT_EQ(store.getInt("LastPlayed"), 4);
    map.progress->setLastPlayed(tutorial);
    EXPECT_EQ(store.getInt("LastPlayed"), 4);
    EXPECT_EQ(map.progress->lastPlanet.get(), &map.button(4));
}

// The arrow leads to the planet to play next, not to the one a player went back to.
TEST(ProgressTracker, TheArrowPointsAtTheNextNewPlanetAndAtTheLastPlayedOnceAllAreFinished) {
    engine::MemorySettingsStore store;
    StarMap map(store, branchingPlan());
    map.startAndRestore();
    const auto arrowAt = [&](int n) {
        return map.arrow->position() == map.button(n).object().position() + kArrowOffset;
    };
    // The order is that of play: a level is marked as last played, then solved. The success moves
    // the arrow on by itself, here from 1 to the newly unlocked 2.
    map.progress->setLastPlayed(map.button(1));
    map.solved(1, true, true);
    EXPECT_TRUE(arrowAt(2));
    map.progress->setLastPlayed(map.button(2));
    map.solved(2, false, false);
    EXPECT_TRUE(arrowAt(3)) << "3 and 4 open: the lower number first";
    // Level 1 is now the last played, yet the arrow returns to 3, the lowest level that is
    // unlocked and unfinished.
    map.progress->setLastPlayed(map.button(1));  // level 1 played again
    map.solved(1, true, true);
    EXPECT_TRUE(arrowAt(3));
    // Once 5 is solved no unfinished planet is left, so the arrow falls back to the last played
    // one. From then on setLastPlayed alone moves it, as the step to 2 shows.
    for (int n : {3, 4, 5}) {
        map.progress->setLastPlayed(map.button(n));
        map.solved(n, false, false);
    }
    EXPECT_TRUE(arrowAt(5)) << "every planet finished: the one played last";
    map.progress->setLastPlayed(map.button(2));
    EXPECT_TRUE(arrowAt(2));
}

TEST(ProgressTracker, FinishingAConstellationNamesItAndTheLastOneOpensTheRandomMode) {
    engine::MemorySettingsStore store;
    StarMap map(store, branchingPlan());
    map.startAndRestore();
    // Capturing begins after the restore, which keeps the two lines logged at the start out of the
    // count below.
    engine::LogCapture log;
    map.solved(1, false, false);
    EXPECT_EQ(map.formations[0]->label->text, "?");
    map.solved(2, false, false);
    EXPECT_EQ(map.formations[0]->label->text, "Constellation 0");
    // The second constellation still lacks level 5, so it stays unnamed, and one unfinished
    // constellation is enough to keep the random mode closed.
    for (int n : {3, 4}) map.solved(n, false, false);
    EXPECT_EQ(map.formations[1]->label->text, "?");
    EXPECT_FALSE(map.progress->randomModeOpen());
    map.solved(5, false, false);
    EXPECT_EQ(map.formations[1]->label->text, "Constellation 1");
    EXPECT_TRUE(map.progress->randomModeOpen());
    // Each success tallies with the first of the two lines only.
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines().back(), "Number Of Levels Completed:  5");
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("score"), std::string::npos);
}

TEST(ProgressTracker, TheRandomModeCheckAtStart) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> constellations;
        std::map<std::string, std::string> records;
        bool open;
    };
    // The mode is open when no constellation is left unfinished, so an empty list and an empty
    // constellation both count as done. In the last row 1 and 2 complete the first constellation,
    // while the 000 of level 3 holds back the second.
    const Case cases[] = {
        {"no constellations at all", {}, {}, true},
        {"only an empty constellation", {{}}, {}, true},
        {"an empty and an unfinished one", {{}, {1}}, {}, false},
        {"everything finished before the start", {{1, 2}, {3}}, {{"lA1", "100"}, {"lA2", "110"}, {"lA3", "101"}}, true},
        {"one level short", {{1, 2}, {3}}, {{"lA1", "100"}, {"lA2", "110"}, {"lA3", "000"}}, false},
    };
    for (const Case& c : cases) {
        engine::MemorySettingsStore store;
        for (const auto& [key, value] : c.records) store.setString(key, value);
        StarMapPlan plan;
        plan.levels = 3;
        // This plan sets no successors, so each level's state comes from its own record or the
        // scene data and no lines are drawn.
        plan.constellations = c.constellations;
        StarMap map(store, plan);
        map.startAndRestore();
        EXPECT_EQ(map.progress->randomModeOpen(), c.open) << c.what;
        // Only checks that the label agrees with complete(). Whether the mode should be open comes
        // from the table instead.
        for (const moonshift::Constellation* f : map.formations)
            EXPECT_EQ(f->label->text, f->complete() ? f->name : "?") << c.what;
    }
}

TEST(ProgressTracker, MissingEntriesAreSkippedAndASuccessWithoutAButtonSavesNothing) {
    engine::MemorySettingsStore store;
    store.setString("lA2", "111");
    store.setString("lA3", "100");
    StarMap map(store, branchingPlan());
    // Only the tracker's list loses the button. The fixture keeps its own list, so button(2) still
    // works below.
    map.progress->levelButtons[2] = nullptr;
    map.startAndRestore();
    EXPECT_FALSE(map.button(2).finished());  // never restored
    // Only the 100 of level 3 counts. Had the 111 of level 2 been read too, the tallies would be 2
    // completed and 1 in time.
    EXPECT_EQ(map.progress->tallies().completed, 1);
    EXPECT_EQ(map.progress->tallies().inTime, 0);

    engine::LogCapture log;
    // Entry 2 is null and 40 lies past the six entries. Each success still logs its tally line,
    // which makes two lines, but level 40 gets no key.
    map.solved(2, true, true);
    map.solved(40, true, true);
    EXPECT_EQ(store.getString("lA2"), "111");
    EXPECT_FALSE(store.hasKey("lA40"));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(ProgressTracker, PlanetLinesFadeInOverTwoSecondsWhenTheStarMapIsShown) {
    engine::MemorySettingsStore store;
    store.setString("lA1", "100");
    // Level 2 is unlocked but unfinished, so the line from 1 to 2 is the only one the restore
    // draws.
    store.setString("lA2", "000");
    StarMap map(store, branchingPlan());
    map.startAndRestore();
    ASSERT_EQ(map.progress->planetLines.size(), 1u);
    const moonshift::Line& line = *map.progress->planetLines[0];
    EXPECT_EQ(lineAlpha(line), 0.0f);

    map.progress->showPlanetLines();
    map.harness->seconds(1.0);
    // The bounds are loose on purpose of the check: any steady rise from 0 to the template's 0.5
    // passes, whatever its curve.
    const float halfway = lineAlpha(line);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.5f);
    // That is 2.05 seconds in all, a little past the end of the fade.
    map.harness->seconds(1.05);
    EXPECT_FLOAT_EQ(lineAlpha(line), 0.5f);
    // No frame runs before the check, so hiding has to take effect at once and not as a fade.
    map.progress->hidePlanetLines();
    EXPECT_EQ(lineAlpha(line), 0.0f);
}
