// The start-up: the main scene half a second in, the intro on a first start (and for a stored 0),
// the star map otherwise (also for an unreadable flag of a player with records), the wait for the
// splash screen on that way only, and the corner frames.
#include "game/saved_keys.h"
#include "game_start_fixture.h"

namespace {

struct FlagCase {
    const char* name;
    int stored;               // -1: no flag stored as the game stores it
    const char* found;        // the flag found in a form the game never writes; null for none
    const char* levelRecord;  // planet 3's record; null for none
    int lastPlayed;           // 0 for none
    bool intro;
};

class StartedWith : public GameStart, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(StartedWith, TheFlagDecidesBetweenTheIntroAndTheStarMap) {
    const FlagCase& c = GetParam();
    if (c.stored >= 0) store.setInt(game::saved::kFirstTimeTutorial, c.stored);
    if (c.found) store.damage(game::saved::kFirstTimeTutorial, c.found);
    if (c.levelRecord) store.setString(game::saved::levelKey(3), c.levelRecord);
    if (c.lastPlayed > 0) store.setInt(game::saved::kLastPlayed, c.lastPlayed);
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
        // 1 s, then the 4 s glide to the planet played last with every request waiting, then the
        // star map; with none played the camera already stands at planet 1 and nothing glides.
        h().seconds(1.1);
        EXPECT_EQ(flow()->busy(), c.lastPlayed > 0);
        EXPECT_NE(cameraGroup()->position().x, -150);
        h().seconds(4.2);
        EXPECT_FALSE(flow()->busy());
    }
    if (c.found) {
        EXPECT_TRUE(
            log.contains(std::string("FirstTimeTutorial: the stored value \"") + c.found + "\" cannot be read"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StartedWith,
                         ::testing::Values(FlagCase{"NoFlag", -1, nullptr, nullptr, 0, true},
                                           FlagCase{"StoredZero", 0, nullptr, nullptr, 0, true},
                                           FlagCase{"StoredOne", 1, nullptr, nullptr, 5, false},
                                           FlagCase{"StoredOther", 5, nullptr, nullptr, 5, false},
                                           FlagCase{"StoredOneNothingPlayed", 1, nullptr, nullptr, 0, false},
                                           // An unreadable flag: the records decide.
                                           FlagCase{"DamagedWithARecord", -1, "yes", "110", 0, false},
                                           FlagCase{"DamagedWithAnUnlockedRecord", -1, "i:1x", "000", 0, false},
                                           FlagCase{"DamagedWithAPlanetPlayedLast", -1, "", nullptr, 5, false},
                                           FlagCase{"DamagedForANewPlayer", -1, "yes", nullptr, 0, true}),
                         [](const ::testing::TestParamInfo<FlagCase>& param) { return std::string(param.param.name); });

TEST_F(GameStart, AFlagOfTheOtherKindCountsAsUnreadable) {
    for (const bool played : {false, true}) {
        store.deleteAll();
        store.setString(game::saved::kFirstTimeTutorial, "1");
        if (played) store.setString(game::saved::levelKey(2), "100");
        launch();
        h().seconds(0.6);
        EXPECT_EQ(intro() == nullptr, played) << played;
    }
}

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
