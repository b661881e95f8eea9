// The progress when the store is shared or full: another window's records reach the star map on
// screen, and a win the store refuses is said once on screen, kept, and written at the next change.
#include <gtest/gtest.h>

#include <string>

#include "board/line.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/save_notice.h"
#include "main_scene_fixture.h"

namespace {

class ProgressKept : public MainScene {
protected:
    moonshift::SaveNotice& notice() { return *h.scene->findComponent<moonshift::SaveNotice>(); }
    bool noticeOnScreen() {
        const engine::Object* shown = notice().notice.get();
        return shown && shown->activeInHierarchy() && notice().text->color.a > 0.5f;
    }
    void solve(moonshift::Level& level) {
        for (int k : shortestSolution(level)) {
            tapRobotOn(level, k);
            h.seconds(0.6);
        }
        ASSERT_TRUE(level.hasEnded());
    }
    std::string awardPicture(int level, int slot) { return button(level).awardPlaces.at(slot)->picture; }
    std::string planetPicture(int level) {
        const engine::Object* planet = button(level).planet.get();
        const auto* sprite = planet ? planet->getComponent<engine::SpriteRenderer>() : nullptr;
        return sprite ? sprite->picture : "";
    }
};

TEST_F(ProgressKept, AnotherWindowsSolveShowsOnTheStarMapAtTheNextFrame) {
    toStarMap();
    ASSERT_EQ(planetPicture(2), "planet-locked.svg");
    ASSERT_EQ(awardPicture(1, 1), "award-empty.svg");
    store.setElsewhere("lA1", std::string("111"));
    store.setElsewhere("lA2", std::string("000"));
    h.frames(1);
    EXPECT_EQ(awardPicture(1, 0), "award-complete.svg");
    EXPECT_EQ(awardPicture(1, 1), "award-time.svg");
    EXPECT_EQ(awardPicture(1, 2), "award-steps.svg");
    EXPECT_NE(planetPicture(2), "planet-locked.svg");
    EXPECT_TRUE(log.contains("changed the records of levels 1, 2"));
    const auto* tracker = h.scene->service<moonshift::ProgressTracker>();
    ASSERT_FALSE(tracker->planetLines.empty());  // from planet 1 to planet 2, shown as the others are
    EXPECT_GT(tracker->planetLines.back()->object().getComponent<engine::LineRenderer>()->startColor.a, 0.0f);

    // Erased there: the map is a new player's again.
    store.eraseElsewhere();
    h.frames(1);
    EXPECT_EQ(awardPicture(1, 0), "award-empty.svg");
    EXPECT_EQ(planetPicture(2), "planet-locked.svg");
    EXPECT_TRUE(tracker->planetLines.empty());
}

TEST_F(ProgressKept, AWinTheStoreRefusesIsSaidOnceKeptAndWrittenAtTheNextChange) {
    toStarMap();
    store.refuseWrites = true;
    moonshift::Level& first = toLevel(1);
    ASSERT_FALSE(noticeOnScreen());  // the level's "last played" was refused too, but no win is at stake
    solve(first);
    stepUntil([&] { return noticeOnScreen(); }, 1.0);
    EXPECT_EQ(notice().text->text, "Your progress could not be saved.\nThe game tries again at the next level.");
    EXPECT_TRUE(log.contains("the store did not keep the last change"));
    // The game goes on: the awards, and the next level.
    stepUntil([&] { return hud->awardsPanel() != nullptr; }, 3.0);
    EXPECT_TRUE(game().progress().isFinished(1));
    stepUntil([&] { return !notice().showing(); }, 7.0);
    EXPECT_FALSE(notice().notice->activeSelf());

    // Still full: the next level's win is refused as well, and nothing more is said.
    unlock(2);
    ASSERT_TRUE(flow->nextLevel().started());
    stepUntil([&] { return flow->levelButton.get() == &button(2) && flow->canPlay() && !flow->busy(); }, 6.0);
    solve(*flow->level);
    h.seconds(2.0);
    EXPECT_FALSE(notice().showing());

    // Room again: the next change (the planet played last, as the next level starts) is stored, and
    // with it everything refused before; the game says all is kept.
    store.refuseWrites = false;
    flow->backToStarMap();
    stepUntil([&] { return !flow->busy(); }, 5.0);
    ASSERT_TRUE(store.lastWriteFailed());
    toLevel(1);
    EXPECT_FALSE(store.lastWriteFailed());
    EXPECT_FALSE(game().progress().lastWriteFailed());
    EXPECT_TRUE(game().progress().isFinished(2));
}

}  // namespace
