// The changes of screen on the shipped main scene: the busy guard, each change's timing, curtain
// colours and label, never two curtains, where "continue" leads, and the music a level keeps.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "audio/music.h"
#include "engine/audio/music_player.h"
#include "engine/input/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/menu.h"
#include "main_scene_fixture.h"
#include "progress/smooth_follow.h"

namespace {

struct ChangeCase {
    const char* name;
    int startLevel;  // 0: from the star map
    std::function<void(moonshift::ScreenFlow&, moonshift::LevelButton&)> start;
    bool swapped;       // curtain colours (B, A)
    const char* label;  // nullptr: the label stays hidden
    std::function<bool(moonshift::ScreenFlow&, moonshift::Level*)> sceneChanged;
    double changedAt;  // after the start, in units of T plus seconds
    double changedAtSeconds;
    double busyClearedAtT, busyClearedAtSeconds;
};

bool levelOf(moonshift::ScreenFlow& flow, int nr) {
    return flow.level && flow.levelButton && flow.levelButton->levelNumber == nr;
}

class ScreenChange : public MainScene, public ::testing::WithParamInterface<ChangeCase> {};

}  // namespace

TEST_P(ScreenChange, ClosesWithItsColoursAndLabelSwapsAfterTAndClearsBusyOnTime) {
    const ChangeCase& c = GetParam();
    toStarMap();
    unlock(2);
    moonshift::Level* before = c.startLevel ? &toLevel(c.startLevel) : nullptr;
    if (before)
        before->setBudget({before->currentSteps() - 1, before->timeRequired()});  // a restart brings the budget back

    const double t0 = h.now();
    c.start(*flow, button(1));
    ASSERT_TRUE(flow->busy());
    moonshift::Curtain* curtain = flow->curtain();
    ASSERT_NE(curtain, nullptr);
    const double T = curtain->slideTime;
    EXPECT_EQ(curtain->firstHalfSprites[0]->color, c.swapped ? colorB() : colorA());
    EXPECT_EQ(curtain->secondHalfSprites[0]->color, c.swapped ? colorA() : colorB());
    if (c.label) {
        EXPECT_TRUE(curtain->label->object().activeSelf());
        EXPECT_EQ(curtain->label->text, c.label);
    } else {
        EXPECT_FALSE(curtain->label->object().activeSelf());
    }

    engine::Ref<moonshift::Curtain> closing(curtain);
    const auto first =
        watch(2 * T + 1.5, t0,
              {[&] { return c.sceneChanged(*flow, before); }, [&] { return !flow->busy(); }, [&] { return !closing; }});
    const double changedAt = c.changedAt * T + c.changedAtSeconds;
    const double clearedAt = c.busyClearedAtT * T + c.busyClearedAtSeconds;
    ASSERT_TRUE(first[0] && first[1] && first[2]) << c.name;
    EXPECT_NEAR(*first[0], changedAt, kFrame) << c.name;
    EXPECT_NEAR(*first[1], clearedAt, kFrame) << c.name;
    // The curtain opens over T when busy is cleared (a restart clears it once open) and removes itself.
    const double openedAt = c.busyClearedAtT == 2 ? clearedAt : clearedAt + T;
    EXPECT_NEAR(*first[2], openedAt, kFrame) << c.name;
    EXPECT_EQ(flow->curtain(), nullptr);
    EXPECT_EQ(curtainsInScene(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryChange, ScreenChange,
    ::testing::Values(
        ChangeCase{"StarMapToLevel", 0,
                   [](moonshift::ScreenFlow& flow, moonshift::LevelButton& one) { flow.play(one); }, false, "1",
                   [](moonshift::ScreenFlow& flow, moonshift::Level*) { return levelOf(flow, 1); }, 1, 0, 1, 0.6},
        ChangeCase{"NextLevel", 1, [](moonshift::ScreenFlow& flow, moonshift::LevelButton&) { flow.nextLevel(); },
                   false, "2", [](moonshift::ScreenFlow& flow, moonshift::Level*) { return levelOf(flow, 2); }, 1, 0.1,
                   1, 0.1},
        ChangeCase{"Restart", 1, [](moonshift::ScreenFlow& flow, moonshift::LevelButton&) { flow.restartLevel(); },
                   false, "1",
                   [](moonshift::ScreenFlow& flow, moonshift::Level* before) {
                       return flow.level.get() == before &&
                              before->currentSteps() == before->stepsRequired + before->stepsFactor();
                   },
                   1, 0, 2, 0},
        ChangeCase{"BackToStarMap", 1,
                   [](moonshift::ScreenFlow& flow, moonshift::LevelButton&) { flow.backToStarMap(); }, true, nullptr,
                   [](moonshift::ScreenFlow& flow, moonshift::Level*) { return !flow.level; }, 1, 0, 1, 0.6}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

TEST_F(MainScene, ASecondTapOnAPlanetWhileTheChangeRunsMakesNoSecondLevel) {
    toStarMap();
    moonshift::LevelButton& one = button(1);
    h.tapWorld(one.object().position());
    ASSERT_TRUE(flow->busy());
    auto countLevels = [&] {
        int n = 0;
        for (engine::Component* c : h.scene->components())
            if (dynamic_cast<moonshift::Level*>(c) && !c->object().isDestroyed()) ++n;
        return n;
    };
    // The second tap comes while the curtain closes; a third one while it opens again.
    h.seconds(0.2);
    h.tapWorld(one.object().position());
    h.seconds(0.9);
    flow->play(one);
    h.seconds(3.0);
    EXPECT_EQ(countLevels(), 1);
    // The request that was dropped still switched the map's drag off.
    EXPECT_FALSE(rig->followsStarMap());
}

TEST_F(MainScene, ANewChangeWhileTheCurtainStillOpensReplacesItAtOnce) {
    toStarMap();
    toLevel(1);
    flow->restartLevel();
    stepUntil([&] { return flow->curtain() && flow->curtain()->isOpening(); }, 2.0);
    engine::Ref<moonshift::Curtain> opening(flow->curtain());
    // The restart holds busy while it opens: the back button waits for it...
    flow->backToStarMap();
    EXPECT_EQ(flow->curtain(), opening.get());
    // ...and a curtain made for any reason while one is still opening replaces it in the same step.
    flow->closeCurtain(colorB(), colorA());
    EXPECT_FALSE(opening);
    EXPECT_EQ(curtainsInScene(), 1);
    h.frames(2);
    EXPECT_EQ(curtainsInScene(), 1);
}

TEST_F(MainScene, AnUnlabelledCurtainLeavesTheLabelAsTheTemplateHasIt) {
    toStarMap();
    flow->closeCurtain(colorA(), colorB());
    const moonshift::Curtain* plain = flow->curtain();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->label->object().activeSelf());
    EXPECT_EQ(plain->label->text, "");
    flow->closeCurtain(colorA(), colorB(), "Moon of Glass");
    EXPECT_TRUE(flow->curtain()->label->object().activeSelf());
    EXPECT_EQ(flow->curtain()->label->text, "Moon of Glass");
    // The curtain hangs in front of the camera wherever the camera is.
    EXPECT_EQ(flow->curtain()->object().parent(), h.scene->findWithTag("MainCamera"));
}

// The level's name travels with the curtain: wherever the view shows it, a half lies behind it, so it
// never floats over the panel the curtain closes on or over the new level's robots.
TEST_F(MainScene, TheCurtainsLabelIsSeenOnlyOverTheCurtain) {
    toStarMap();
    flow->play(button(1));
    engine::Ref<moonshift::Curtain> curtain = flow->curtain();
    ASSERT_TRUE(curtain);
    const engine::Camera& cam = *h.scene->mainCamera();
    int framesSeen = 0;
    while (curtain) {
        const engine::TextRenderer& label = *curtain->label;
        const engine::Vec3 at = label.object().position();
        const engine::Vec3 view = cam.object().position();
        for (const float dx : {-1.0f, 0.0f, 1.0f}) {  // the middle and the ends of a short name
            const engine::Vec3 p{at.x + dx * curtain->object().localScale.x, at.y, at.z};
            const bool inView = std::fabs(p.x - view.x) < cam.halfWidth() && std::fabs(p.y - view.y) < cam.halfHeight;
            if (!label.object().activeInHierarchy() || !inView) continue;
            ++framesSeen;
            bool covered = false;
            for (const engine::Object* half : {curtain->firstHalf.get(), curtain->secondHalf.get()}) {
                const engine::Vec3 c = half->position();
                const float s = curtain->object().localScale.x;
                covered = covered || (std::fabs(p.x - c.x) <= 4 * s && std::fabs(p.y - c.y) <= 14 * s);
            }
            EXPECT_TRUE(covered) << "the label shows uncovered at " << p.x << " in a view around " << view.x << ", "
                                 << h.now() << " s";
        }
        h.frames(1);
    }
    EXPECT_GT(framesSeen, 30) << "the label was shown while the curtain was closed";
}

namespace {

struct ContinueCase {
    const char* name;
    int from;
    std::function<void(MainScene&, moonshift::ProgressTracker&)> arrange;
    int expectedLevel;  // 0: the star map, -1: the highest level
    const char* label;  // of the curtain, when a level follows
};

moonshift::LevelButton* highest(moonshift::ProgressTracker& p) {
    return p.levelButton(static_cast<int>(p.levelButtons.size()) - 1);
}

class ContinueTo : public MainScene, public ::testing::WithParamInterface<ContinueCase> {};

}  // namespace

TEST_P(ContinueTo, LeadsToTheRightLevelOrBackToTheStarMap) {
    const ContinueCase& c = GetParam();
    toStarMap();
    moonshift::ProgressTracker& progress = *h.scene->service<moonshift::ProgressTracker>();
    const int last = static_cast<int>(progress.levelButtons.size()) - 1;
    const int from = c.from < 0 ? last : c.from;
    unlock(from);
    c.arrange(*this, progress);
    toLevel(from);
    flow->nextLevel();
    ASSERT_NE(flow->curtain(), nullptr);
    if (c.expectedLevel) {
        EXPECT_EQ(flow->curtain()->label->text, c.label) << c.name;
        stepUntil([&] { return !flow->busy(); }, 3.0);
        ASSERT_TRUE(flow->level) << c.name;
        EXPECT_EQ(flow->levelButton->levelNumber, c.expectedLevel < 0 ? last : c.expectedLevel) << c.name;
    } else {
        // The way back: swapped colours, no label, no level.
        EXPECT_EQ(flow->curtain()->firstHalfSprites[0]->color, colorB()) << c.name;
        stepUntil([&] { return !flow->busy(); }, 3.0);
        EXPECT_FALSE(flow->level) << c.name;
        EXPECT_TRUE(rig->followsStarMap()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, ContinueTo,
    ::testing::Values(
        ContinueCase{"ToTheNextUnlockedLevel", 1, [](MainScene& m, moonshift::ProgressTracker&) { m.unlock(2); }, 2,
                     "2"},
        ContinueCase{"NextLockedGoesBack", 1, [](MainScene&, moonshift::ProgressTracker&) {}, 0, nullptr},
        ContinueCase{"TheHighestLevelGoesBack", -1, [](MainScene&, moonshift::ProgressTracker&) {}, 0, nullptr},
        ContinueCase{"BackToMenuAfterCompleteWinsOverCustomNext", 1,
                     [](MainScene& m, moonshift::ProgressTracker& p) {
                         m.unlock(2);
                         p.levelButton(1)->backToMenuAfterComplete = true;
                         p.levelButton(1)->customNextLevel = highest(p);
                     },
                     0, nullptr},
        ContinueCase{"CustomNextWithTheNextUnlockedOpensItUnderItsOwnName", 1,
                     [](MainScene& m, moonshift::ProgressTracker& p) {
                         m.unlock(2);
                         highest(p)->customLevelName = "Moon of Glass";
                         p.levelButton(1)->customNextLevel = highest(p);
                     },
                     -1, "Moon of Glass"},
        ContinueCase{"CustomNextWithTheNextLockedGoesBack", 1,
                     [](MainScene&, moonshift::ProgressTracker& p) { p.levelButton(1)->customNextLevel = highest(p); },
                     0, nullptr}),
    [](const ::testing::TestParamInfo<ContinueCase>& param) { return std::string(param.param.name); });

TEST_F(MainScene, RestartKeepsTheLevelAndCentresTheCameraAtOnce) {
    toStarMap();
    moonshift::Level& level = toLevel(1);
    engine::Object& camera = *h.scene->findWithTag("MainCamera");
    camera.localPosition = {0.3f, -0.2f, 0};
    flow->restartLevel();
    stepUntil([&] { return !flow->busy(); }, 3.0);
    EXPECT_EQ(flow->level.get(), &level);
    EXPECT_EQ(camera.localPosition, (engine::Vec3{0, 0, 0}));
    // The clock runs again 2 s + 0.8 s after the restart itself.
    EXPECT_FALSE(level.timeRunning());
    stepUntil([&] { return level.timeRunning(); }, 3.0);
}

TEST_F(MainScene, WithoutLastPlayedTheWayBackEndsAtMenuCamPosAndTheStartGlideAtTheFirstPlanet) {
    // The start glided to level 1's planet and said where it went.
    toStarMap();
    EXPECT_TRUE(log.contains("no level played yet"));
    EXPECT_NEAR(rig->group()->position().y, button(1).object().position().y, 1e-4);
    toLevel(1);
    store.deleteAll();
    flow->backToStarMap();
    stepUntil([&] { return !flow->busy(); }, 3.0);
    EXPECT_EQ(rig->group()->position(),
              (engine::Vec3{flow->starMapCameraSpot->position().x, flow->starMapCameraSpot->position().y, -50}));
}

TEST_F(MainScene, TheWayBackStandsAtTheLastPlayedPlanetWithTheMapsFollowReady) {
    toStarMap();
    unlock(3);
    toLevel(3);
    ASSERT_EQ(store.getInt("LastPlayed"), 3);
    flow->backToStarMap();
    stepUntil([&] { return !flow->busy(); }, 3.0);
    const float y = button(3).object().position().y;
    EXPECT_EQ(rig->group()->position(), (engine::Vec3{flow->starMapCameraSpot->position().x, y, -50}));
    // The follow target is where the camera is, so the map does not jump when the drag comes on.
    const moonshift::SmoothFollow* follow = rig->group()->getComponent<moonshift::SmoothFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(follow->active);
    EXPECT_NEAR(follow->target->position().y, y, 1e-4);
    h.seconds(1.0);
    EXPECT_NEAR(rig->group()->position().y, y, 1e-4);
}

TEST_F(MainScene, ALevelEnteredWhileTheStarMapRobotIsStillComingKeepsItsPlaylist) {
    toStarMap();
    toLevel(1);
    flow->backToStarMap();
    stepUntil([&] { return !flow->busy(); }, 3.0);
    // Straight back into a level: the star-map piece had not begun yet.
    flow->play(button(1));
    h.seconds(10.0);
    const moonshift::Music& music = *h.scene->service<moonshift::Music>();
    const engine::MusicPlayer& player = *music.musicSource;
    EXPECT_NE(player.clip, music.starmapClip);
    EXPECT_NE(std::find(music.musicTracks.begin(), music.musicTracks.end(), player.clip), music.musicTracks.end())
        << player.clip;
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.volume, music.musicVolume, 1e-3);
}
