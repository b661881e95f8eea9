// The comets of the star field: switched on one by one, in their order, each 0.1 s to 1 s after the
// one before; each then crosses its stretch of sky, fading in and out, and starts again from home.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "progress/comets.h"

TEST(Comets, SwitchOnInTurnWithAWaitOfATenthToOneSecondBeforeEach) {
    constexpr double kFrame = 1.0 / 60.0;
    for (const unsigned seed : {1u, 2u, 7u, 11u, 99u}) {
        engine::random().reseed(seed);
        engine::HeadlessHarness h;
        engine::Object& root = h.scene->create("Comets");
        auto& comets = root.addComponent<moonshift::Comets>();
        for (int i = 0; i < 8; ++i) {
            engine::Object& c = h.scene->create("Comet", &root);
            c.setActive(false);
            comets.cometsGrp.push_back(&c);
        }
        std::vector<std::optional<double>> on(comets.cometsGrp.size());
        const double start = h.now();
        while (h.now() < start + 10) {
            h.frames(1);
            for (std::size_t i = 0; i < on.size(); ++i)
                if (!on[i] && comets.cometsGrp[i]->activeSelf()) on[i] = h.now();
        }
        double before = start + kFrame;  // the routine starts in the first frame
        for (std::size_t i = 0; i < on.size(); ++i) {
            ASSERT_TRUE(on[i].has_value()) << "seed " << seed << ", comet " << i;
            const double gap = *on[i] - before;
            EXPECT_GE(gap, moonshift::Comets::kShortestWait - 1e-6) << "seed " << seed << ", comet " << i;
            EXPECT_LE(gap, moonshift::Comets::kLongestWait + kFrame + 1e-6) << "seed " << seed << ", comet " << i;
            before = *on[i];
        }
    }
}

TEST(Comets, AMissingCometIsSkippedAndTheRestStillComeOn) {
    engine::HeadlessHarness h;
    engine::Object& root = h.scene->create("Comets");
    auto& comets = root.addComponent<moonshift::Comets>();
    engine::Object& gone = h.scene->create("Gone");
    engine::Object& last = h.scene->create("Last");
    last.setActive(false);
    comets.cometsGrp = {&gone, &last};
    gone.destroy();
    h.seconds(2.5);
    EXPECT_TRUE(last.activeSelf());
}

TEST(CometFlight, CrossesItsStretchFadingInAndOutThenStartsAgainFromHome) {
    engine::HeadlessHarness h;
    engine::Object& comet = h.scene->create("Comet");
    comet.localPosition = {-10, 5, 0};
    auto& sprite = comet.addComponent<engine::SpriteRenderer>();
    auto& flight = comet.addComponent<moonshift::CometFlight>();
    flight.travel = {20, -4, 0};
    flight.duration = 2;
    flight.restMin = flight.restMax = 3;
    flight.peakAlpha = 0.8f;
    h.frames(1);
    EXPECT_EQ(sprite.color.a, 0.0f);
    h.seconds(1);
    EXPECT_NEAR(comet.localPosition.x, 0, 0.25);  // a frame is 0.17 units
    EXPECT_NEAR(sprite.color.a, 0.8f, 1e-4) << "fully shown in mid-flight";
    h.seconds(1.05);
    EXPECT_NEAR(comet.localPosition.x, 10, 1e-4);
    EXPECT_NEAR(comet.localPosition.y, 1, 1e-4);
    EXPECT_NEAR(sprite.color.a, 0, 1e-4);
    h.seconds(3);  // the rest, then the next flight from home
    EXPECT_LT(comet.localPosition.x, -9.5f);
}
