// The start-up: the main scene half a second in, the intro on a first start (and for a stored 0),
// the star map otherwise, the wait for the splash screen on that way only, and the corner frames.
#include "game/saved_keys.h"
#include "game_start_fixture.h"

namespace {

struct FlagCase {
    const char* name;
    int stored;  // -1: no flag stored
    bool intro;
};

class StartedWith : public GameStart, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(StartedWith, TheFlagDecidesBetweenTheIntroAndTheStarMap) {
    const FlagCase& c = GetParam();
    if (c.stored >= 0) store.setInt(game::saved::kFirstTimeTutorial, c.stored);
    launch();
    h().seconds(0.45);
    EXPECT_EQ(flow(), nullptr);  // the main scene comes half a second in
    h().seconds(0.1);
    ASSERT_NE(flow(), nullptr);
    EXPECT_EQ(intro() != nullptr, c.intro);
    if (c.intro) {
        const engine::Vec3 at = cameraGroup()->position();
        EXPECT_FLOAT_EQ(at.x, -150);
        EXPECT_FLOAT_EQ(at.y, -40);
        EXPECT_FLOAT_EQ(at.z, -50);
        h().seconds(10);
        // No glide to the star map: the intro's camera has risen to its first stop.
        EXPECT_FLOAT_EQ(cameraGroup()->position().x, -150);
        EXPECT_NEAR(cameraGroup()->position().y, -26.3f, 1e-3);
        EXPECT_FALSE(flow()->busy());
    } else {
        // 1 s, then the 4 s glide with every request dropped, then the star map.
        h().seconds(1.1);
        EXPECT_TRUE(flow()->busy());
        EXPECT_NE(cameraGroup()->position().x, -150);
        h().seconds(4.2);
        EXPECT_FALSE(flow()->busy());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StartedWith,
                         ::testing::Values(FlagCase{"NoFlag", -1, true}, FlagCase{"StoredZero", 0, true},
                                           FlagCase{"StoredOne", 1, false}, FlagCase{"StoredOther", 5, false}),
                         [](const ::testing::TestParamInfo<FlagCase>& param) { return std::string(param.param.name); });

TEST_F(GameStart, ALongerSplashScreenDelaysTheGlideByTheSameTime) {
    for (const double splashFor : {0.0, 2.0}) {
        store.setInt(game::saved::kFirstTimeTutorial, 1);
        engine::HeadlessHarness* run = nullptr;
        launch({540, 960}, [&] { return run && run->now() < splashFor; });
        run = game.get();
        stepUntil([&] { return flow() && flow()->busy(); }, 6, "the start-up's change");
        // Checked every 0.1 s from the decision at 0.5 s; the change of screen to the star map (its
        // glide a second in) begins when the splash screen has gone.
        const double expected = 0.5 + (splashFor > 0 ? std::ceil((splashFor - 0.5) / 0.1 - 1e-6) * 0.1 : 0);
        EXPECT_NEAR(h().now(), expected, 3 * kFrame) << splashFor;
    }
}

TEST_F(GameStart, TheIntroDoesNotWaitForTheSplashScreen) {
    launch({540, 960}, [] { return true; });
    h().seconds(0.55);
    ASSERT_NE(intro(), nullptr);
    // The opening text types 0.5 s + 1 s after the decision.
    h().seconds(1.6);
    ASSERT_FALSE(intro()->texts.empty());
    EXPECT_FALSE(intro()->texts[7]->text->text.empty());
}

struct CornerCase {
    const char* name;
    engine::Vec2 screen;
    float alphaAt3;
    float alphaAt4;
};

class Corners : public GameStart, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(Corners, FadeInOnScreensThatAreNotVeryTall) {
    const CornerCase& c = GetParam();
    launch(c.screen);
    const auto& corners = h().scene->findComponent<moonshift::StartScript>()->corners;
    ASSERT_EQ(corners.size(), 2u);
    h().seconds(2.95);
    for (const auto& corner : corners) EXPECT_NEAR(corner->color.a, 0.0f, 0.02f);
    h().seconds(0.05);
    for (const auto& corner : corners) EXPECT_NEAR(corner->color.a, c.alphaAt3, 0.02f);
    h().seconds(1);
    for (const auto& corner : corners) EXPECT_NEAR(corner->color.a, c.alphaAt4, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, Corners,
                         ::testing::Values(CornerCase{"NineBySixteen", {540, 960}, 0.0f, 1.0f},
                                           CornerCase{"NineByNineteenAndAHalf", {540, 1170}, 0.0f, 0.0f},
                                           CornerCase{"Tablet", {768, 1024}, 0.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<CornerCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
