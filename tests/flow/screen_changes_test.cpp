// The changes of screen on the shipped main scene: the busy guard, each change's timing, curtain
// colours and label, never two curtains, where "continue" leads, and the music a level keeps.
#include <algorithm>
#include <functional>
#include <string>

#include "audio/music.h"
#include "engine/audio/music_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/menu.h"
#include "main_scene_fixture.h"
#include "progress/smooth_follow.h"

namespace {

struct ChangeCase {
    const char* name;
    int startLevel;                    // 0: from the star map
    std::function<void(GameManager&, moonshift::LevelButton&)> start;
    bool swapped;                      // curtain colours (B, A)
    const char* label;                 // nullptr: the label stays hidden
    std::function<bool(GameManager&, Level*)> sceneChanged;
    double changedAt;                  // after the start, in units of T plus seconds
    double changedAtSeconds;
    double busyClearedAtT, busyClearedAtSeconds;
};

bool levelOf(GameManager& gm, int nr) {
    return gm.CurrentLevel && gm.currentLevelSelect &&
           gm.currentLevelSelect->LevelNumber == nr;
}

class ScreenChange : public MainScene, public ::testing::WithParamInterface<ChangeCase> {};

}  // namespace

TEST_P(ScreenChange, ClosesWithItsColoursAndLabelSwapsAfterTAndClearsBusyOnTime) {
    const ChangeCase& c = GetParam();
    toStarMap();
    button(2).unlock();
    Level* before = c.startLevel ? &toLevel(c.startLevel) : nullptr;
    if (before) before->setBudget({before->currentSteps() - 1, before->timeRequired()});  // a restart brings the budget back

    const double t0 = h.now();
    c.start(*gm, button(1));
    ASSERT_TRUE(gm->busy);
    Vorhang* curtain = gm->currentVorhang();
    ASSERT_NE(curtain, nullptr);
    const double T = curtain->VorhangTimeIn;
    EXPECT_EQ(curtain->Vorhang1Sprites[0]->color, c.swapped ? colorB() : colorA());
    EXPECT_EQ(curtain->Vorhang2Sprites[0]->color, c.swapped ? colorA() : colorB());
    if (c.label) {
        EXPECT_TRUE(curtain->levelNr->object().activeSelf());
        EXPECT_EQ(curtain->levelNr->text, c.label);
    } else {
        EXPECT_FALSE(curtain->levelNr->object().activeSelf());
    }

    engine::Ref<Vorhang> closing(curtain);
    const auto first = watch(2 * T + 1.5, t0,
                             {[&] { return c.sceneChanged(*gm, before); }, [&] { return !gm->busy; },
                              [&] { return !closing; }});
    const double changedAt = c.changedAt * T + c.changedAtSeconds;
    const double clearedAt = c.busyClearedAtT * T + c.busyClearedAtSeconds;
    ASSERT_TRUE(first[0] && first[1] && first[2]) << c.name;
    EXPECT_NEAR(*first[0], changedAt, kFrame) << c.name;
    EXPECT_NEAR(*first[1], clearedAt, kFrame) << c.name;
    // The curtain opens over T when busy is cleared (a restart clears it once open) and removes itself.
    const double openedAt = c.busyClearedAtT == 2 ? clearedAt : clearedAt + T;
    EXPECT_NEAR(*first[2], openedAt, kFrame) << c.name;
    EXPECT_EQ(gm->currentVorhang(), nullptr);
    EXPECT_EQ(curtainsInScene(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryChange, ScreenChange,
    ::testing::Values(
        ChangeCase{"StarMapToLevel", 0, [](GameManager& gm, moonshift::LevelButton& one) { gm.DoSwitchToLevelFromMenu(one); }, false,
                   "1", [](GameManager& gm, Level*) { return levelOf(gm, 1); }, 1, 0, 1, 0.6},
        ChangeCase{"NextLevel", 1, [](GameManager& gm, moonshift::LevelButton&) { gm.ContinueToNextLevel(); }, false, "2",
                   [](GameManager& gm, Level*) { return levelOf(gm, 2); }, 1, 0.1, 1, 0.1},
        ChangeCase{"Restart", 1, [](GameManager& gm, moonshift::LevelButton&) { gm.RestartSameLevel(); }, false, "1",
                   [](GameManager& gm, Level* before) {
                       return gm.CurrentLevel.get() == before && before->currentSteps() == before->stepsRequired + 2;
                   },
                   1, 0, 2, 0},
        ChangeCase{"BackToStarMap", 1, [](GameManager& gm, moonshift::LevelButton&) { gm.ReturnToMenuFromLevel(false); }, true,
                   nullptr, [](GameManager& gm, Level*) { return !gm.CurrentLevel; }, 1, 0, 1, 0.6}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

TEST_F(MainScene, ASecondTapOnAPlanetWhileTheChangeRunsMakesNoSecondLevel) {
    toStarMap();
    moonshift::LevelButton& one = button(1);
    h.tapWorld(one.object().position());
    ASSERT_TRUE(gm->busy);
    auto countLevels = [&] {
        int n = 0;
        for (engine::Component* c : h.scene->components())
            if (dynamic_cast<Level*>(c) && !c->object().isDestroyed()) ++n;
        return n;
    };
    // The second tap comes while the curtain closes; a third one while it opens again.
    h.seconds(0.2);
    h.tapWorld(one.object().position());
    h.seconds(0.9);
    gm->DoSwitchToLevelFromMenu(one);
    h.seconds(3.0);
    EXPECT_EQ(countLevels(), 1);
    // The request that was dropped still switched the map's drag off.
    EXPECT_FALSE(gm->isInStarsMenu());
}

TEST_F(MainScene, ANewChangeWhileTheCurtainStillOpensReplacesItAtOnce) {
    toStarMap();
    toLevel(1);
    gm->RestartSameLevel();
    stepUntil([&] { return gm->currentVorhang() && gm->currentVorhang()->isOpening(); }, 2.0);
    engine::Ref<Vorhang> opening(gm->currentVorhang());
    // The restart holds busy while it opens: the back button waits for it...
    gm->ReturnToMenuFromLevel(false);
    EXPECT_EQ(gm->currentVorhang(), opening.get());
    // ...and a curtain made for any reason while one is still opening replaces it in the same step.
    gm->DoVorhang(colorB(), colorA());
    EXPECT_FALSE(opening);
    EXPECT_EQ(curtainsInScene(), 1);
    h.frames(2);
    EXPECT_EQ(curtainsInScene(), 1);
}

TEST_F(MainScene, AnUnlabelledCurtainLeavesTheLabelAsTheTemplateHasIt) {
    toStarMap();
    gm->DoVorhang(colorA(), colorB());
    const Vorhang* plain = gm->currentVorhang();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->levelNr->object().activeSelf());
    EXPECT_EQ(plain->levelNr->text, "");
    gm->DoVorhang(colorA(), colorB(), "Moon of Glass");
    EXPECT_TRUE(gm->currentVorhang()->levelNr->object().activeSelf());
    EXPECT_EQ(gm->currentVorhang()->levelNr->text, "Moon of Glass");
    // The curtain hangs in front of the camera wherever the camera is.
    EXPECT_EQ(gm->currentVorhang()->object().parent(), h.scene->findWithTag("MainCamera"));
}

namespace {

struct ContinueCase {
    const char* name;
    int from;
    std::function<void(MainScene&, moonshift::ProgressTracker&)> arrange;
    int expectedLevel;  // 0: the star map, -1: the highest level
    const char* label;  // of the curtain, when a level follows
};

moonshift::LevelButton* highest(moonshift::ProgressTracker& p) { return p.levelButton(static_cast<int>(p.LevelButtons.size()) - 1); }

class ContinueTo : public MainScene, public ::testing::WithParamInterface<ContinueCase> {};

}  // namespace

TEST_P(ContinueTo, LeadsToTheRightLevelOrBackToTheStarMap) {
    const ContinueCase& c = GetParam();
    toStarMap();
    moonshift::ProgressTracker& progress = *h.scene->service<moonshift::ProgressTracker>();
    const int last = static_cast<int>(progress.LevelButtons.size()) - 1;
    const int from = c.from < 0 ? last : c.from;
    button(from).unlock();
    c.arrange(*this, progress);
    toLevel(from);
    gm->ContinueToNextLevel();
    ASSERT_NE(gm->currentVorhang(), nullptr);
    if (c.expectedLevel) {
        EXPECT_EQ(gm->currentVorhang()->levelNr->text, c.label) << c.name;
        stepUntil([&] { return !gm->busy; }, 3.0);
        ASSERT_TRUE(gm->CurrentLevel) << c.name;
        EXPECT_EQ(gm->currentLevelSelect->LevelNumber, c.expectedLevel < 0 ? last : c.expectedLevel)
            << c.name;
    } else {
        // The way back: swapped colours, no label, no level.
        EXPECT_EQ(gm->currentVorhang()->Vorhang1Sprites[0]->color, colorB()) << c.name;
        stepUntil([&] { return !gm->busy; }, 3.0);
        EXPECT_FALSE(gm->CurrentLevel) << c.name;
        EXPECT_TRUE(gm->isInStarsMenu()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, ContinueTo,
    ::testing::Values(
        ContinueCase{"ToTheNextUnlockedLevel", 1, [](MainScene&, moonshift::ProgressTracker& p) { p.levelButton(2)->unlock(); }, 2, "2"},
        ContinueCase{"NextLockedGoesBack", 1, [](MainScene&, moonshift::ProgressTracker&) {}, 0, nullptr},
        ContinueCase{"TheHighestLevelGoesBack", -1, [](MainScene&, moonshift::ProgressTracker&) {}, 0, nullptr},
        ContinueCase{"BackToMenuAfterCompleteWinsOverCustomNext", 1,
                     [](MainScene&, moonshift::ProgressTracker& p) {
                         p.levelButton(2)->unlock();
                         p.levelButton(1)->backToMenuAfterComplete = true;
                         p.levelButton(1)->customNextLevel = highest(p);
                     },
                     0, nullptr},
        ContinueCase{"CustomNextWithTheNextUnlockedOpensItUnderItsOwnName", 1,
                     [](MainScene&, moonshift::ProgressTracker& p) {
                         p.levelButton(2)->unlock();
                         highest(p)->customLevelName = "Moon of Glass";
                         p.levelButton(1)->customNextLevel = highest(p);
                     },
                     -1, "Moon of Glass"},
        ContinueCase{"CustomNextWithTheNextLockedGoesBack", 1,
                     [](MainScene&, moonshift::ProgressTracker& p) { p.levelButton(1)->customNextLevel = highest(p); }, 0, nullptr}),
    [](const ::testing::TestParamInfo<ContinueCase>& param) { return std::string(param.param.name); });

TEST_F(MainScene, RestartKeepsTheLevelAndCentresTheCameraAtOnce) {
    toStarMap();
    Level& level = toLevel(1);
    engine::Object& camera = *h.scene->findWithTag("MainCamera");
    camera.localPosition = {0.3f, -0.2f, 0};
    gm->RestartSameLevel();
    stepUntil([&] { return !gm->busy; }, 3.0);
    EXPECT_EQ(gm->CurrentLevel.get(), &level);
    EXPECT_EQ(camera.localPosition, (engine::Vec3{0, 0, 0}));
    // The clock runs again 2 s + 0.8 s after the restart itself.
    EXPECT_FALSE(level.timeRunning);
    stepUntil([&] { return level.timeRunning; }, 3.0);
}

TEST_F(MainScene, WithoutLastPlayedTheWayBackEndsAtMenuCamPosAndTheStartGlideAtTheFirstPlanet) {
    // The start glided to level 1's planet and said where it went.
    toStarMap();
    EXPECT_TRUE(log.contains("no level played yet"));
    EXPECT_NEAR(gm->camGroup->position().y, button(1).object().position().y, 1e-4);
    toLevel(1);
    store.deleteAll();
    gm->ReturnToMenuFromLevel(false);
    stepUntil([&] { return !gm->busy; }, 3.0);
    EXPECT_EQ(gm->camGroup->position(),
              (engine::Vec3{gm->MenuCamPos->position().x, gm->MenuCamPos->position().y, -50}));
}

TEST_F(MainScene, TheWayBackStandsAtTheLastPlayedPlanetWithTheMapsFollowReady) {
    toStarMap();
    button(3).unlock();
    toLevel(3);
    ASSERT_EQ(store.getInt("LastPlayed"), 3);
    gm->ReturnToMenuFromLevel(false);
    stepUntil([&] { return !gm->busy; }, 3.0);
    const float y = button(3).object().position().y;
    EXPECT_EQ(gm->camGroup->position(), (engine::Vec3{gm->MenuCamPos->position().x, y, -50}));
    // The follow target is where the camera is, so the map does not jump when the drag comes on.
    const moonshift::SmoothFollow* follow = gm->camGroup->getComponent<moonshift::SmoothFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_TRUE(follow->active);
    EXPECT_NEAR(follow->target->position().y, y, 1e-4);
    h.seconds(1.0);
    EXPECT_NEAR(gm->camGroup->position().y, y, 1e-4);
}

TEST_F(MainScene, ALevelEnteredWhileTheStarMapPieceIsStillComingKeepsItsPlaylist) {
    toStarMap();
    toLevel(1);
    gm->ReturnToMenuFromLevel(false);
    stepUntil([&] { return !gm->busy; }, 3.0);
    // Straight back into a level: the star-map piece had not begun yet.
    gm->DoSwitchToLevelFromMenu(button(1));
    h.seconds(10.0);
    const moonshift::Music& music = *h.scene->service<moonshift::Music>();
    const engine::MusicPlayer& player = *music.musicSource;
    EXPECT_NE(player.clip, music.starmapClip);
    EXPECT_NE(std::find(music.musicTracks.begin(), music.musicTracks.end(), player.clip), music.musicTracks.end())
        << player.clip;
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.volume, music.musicVolume, 1e-3);
}
