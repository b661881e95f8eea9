// Decorations: each part runs one chain of its own motion while animated, finishes its cycle when
// stopped, and key-frame animations are staggered.
#include <algorithm>

#include "board/animator_delay.h"
#include "board/decoration.h"
#include "board/motion.h"
#include "board_scene_fixture.h"
#include "engine/render/animator.h"

namespace {

// A decoration with one part of every motion.
nlohmann::json mixedDecoration() {
    auto part = [](const char* name, float x, nlohmann::json motion) {
        return nlohmann::json{{"name", name},
                              {"position", {x, 0.5, 0}},
                              {"components",
                               {{{"type", "SpriteRenderer"}, {"picture", "deco-red-rock-small.svg"}}, motion}}};
    };
    return {{"name", "Mixed"},
            {"components", {{{"type", "Decoration"}, {"color", "Red"}}}},
            {"children",
             {part("Hop", -1, {{"type", "HopMotion"}}), part("Sway", -0.5, {{"type", "Sway"}}),
              part("Rock", 0.5, {{"type", "Rock"}}), part("Bob", 1, {{"type", "Bob"}, {"y", 0.15}})}}};
}

// How far each part strayed from where it rests, over a stretch of frames.
struct Range {
    float low = 0, high = 0;
    void add(float v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

class Decorations : public BoardScene {
protected:
    moonshift::Decoration* doodad = nullptr;
    engine::Object *hop = nullptr, *sway = nullptr, *rock = nullptr, *bob = nullptr;
    engine::Vec3 hopRest, swayRest, bobRest;

    Decorations() {
        engine::Object& o = engine::instantiate(*h.scene, h.templates->fromJson("mixed.json", mixedDecoration()));
        doodad = o.getComponent<moonshift::Decoration>();
        h.frames(1);  // started: named, parts collected
        hop = o.findChild("Hop");
        sway = o.findChild("Sway");
        rock = o.findChild("Rock");
        bob = o.findChild("Bob");
        hopRest = hop->localPosition;
        swayRest = sway->localPosition;
        bobRest = bob->localPosition;
    }
    void animate() { h.scene->startRoutine(doodad->object(), doodad->animate()); }
};

TEST_F(Decorations, StartUpNamesTheDecorationAndCollectsItsPartsInOrder) {
    EXPECT_EQ(doodad->object().name, "Red Doodad");
    ASSERT_EQ(doodad->objects.size(), 4u);
    EXPECT_EQ(&doodad->objects[0]->object(), hop);
    EXPECT_EQ(&doodad->objects[3]->object(), bob);
}

TEST_F(Decorations, AnimateTwiceStillRunsOneChainOfItsOwnMotionPerPart) {
    animate();
    h.frames(2);
    animate();  // again, while the first run is still starting parts
    Range hopY, swayX, rockAngle, bobY;
    int swayCycles = 0;
    bool swayWasOut = false;
    for (int i = 0; i < 60 * 7; ++i) {
        h.frames(1);
        hopY.add(hop->localPosition.y - hopRest.y);
        swayX.add(sway->localPosition.x - swayRest.x);
        rockAngle.add(rock->localRotation);
        bobY.add(bob->localPosition.y - bobRest.y);
        // Each part moves along its own axis only.
        EXPECT_NEAR(hop->localPosition.x, hopRest.x, 1e-6);
        EXPECT_NEAR(sway->localPosition.y, swayRest.y, 1e-6);
        EXPECT_FLOAT_EQ(bob->localRotation, 0.0f);
        const bool out = sway->localPosition.x - swayRest.x > 0.19f;
        if (out && !swayWasOut) ++swayCycles;
        swayWasOut = out;
    }
    // Two chains of relative moves would add up beyond one cycle's reach.
    EXPECT_NEAR(hopY.high, 0.2f, 0.01f);
    EXPECT_GT(hopY.low, -1e-4f);
    EXPECT_NEAR(swayX.high, 0.2f, 0.01f);
    EXPECT_GT(swayX.low, -1e-4f);
    EXPECT_NEAR(bobY.high, 0.15f, 0.01f);
    EXPECT_GT(bobY.low, -1e-4f);
    EXPECT_GT(rockAngle.high, 24.0f);  // out to +25
    EXPECT_LT(rockAngle.low, -24.0f);  // and to -25, overshooting a little with its easing
    EXPECT_GE(swayCycles, 3);          // 2 s a cycle over 7 s, minus the stagger
    EXPECT_LE(swayCycles, 4);
}

TEST_F(Decorations, StopDuringAHopFinishesTheRiseAndTheBounceThenRests) {
    animate();  // the hop part is the first: it starts at once
    auto* red = hop->getComponent<moonshift::HopMotion>();
    h.seconds(0.5);
    ASSERT_TRUE(red->cycling());
    ASSERT_GT(hop->localPosition.y, hopRest.y + 0.01f);
    doodad->stop();
    EXPECT_FALSE(doodad->doAnimate);
    float highest = 0;
    while (red->cycling()) {
        h.frames(1);
        highest = std::max(highest, hop->localPosition.y - hopRest.y);
        ASSERT_LT(h.now(), 4.0);
    }
    EXPECT_NEAR(highest, 0.2f, 1e-3);  // the rise was finished
    EXPECT_NEAR(hop->localPosition.y, hopRest.y, 1e-5);
    h.seconds(3);
    EXPECT_NEAR(hop->localPosition.y, hopRest.y, 1e-5);
    EXPECT_NEAR(sway->localPosition.x, swayRest.x, 1e-5);
    EXPECT_FALSE(red->cycling());
}

TEST_F(Decorations, TheBluePartIsBusyWhileItsTweenPlays) {
    auto* blue = bob->getComponent<moonshift::Bob>();
    blue->animate = true;
    blue->startAnimation();
    ASSERT_TRUE(blue->cycling());
    const engine::TweenRef first = blue->tween;
    blue->startAnimation();  // refused: a cycle is under way
    EXPECT_EQ(blue->tween.core(), first.core());
    blue->animate = false;
    h.seconds(1.1);
    EXPECT_FALSE(blue->cycling());
    EXPECT_NEAR(bob->localPosition.y, bobRest.y, 1e-5);
}

TEST_F(Decorations, AnimationDelayHoldsTheAnimatorBetweenATenthAndFourPointEightSeconds) {
    std::vector<double> resumed;
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 12; ++i) {
        engine::Object& o = h.scene->create("Twinkle");
        animators.push_back(&o.addComponent<engine::Animator>());
        o.addComponent<moonshift::AnimatorDelay>();
    }
    const double created = h.now();
    resumed.assign(animators.size(), -1);
    h.frames(1);
    for (auto* a : animators) EXPECT_FALSE(a->playing());
    while (h.now() < created + 5.0) {
        h.frames(1);
        for (std::size_t i = 0; i < animators.size(); ++i)
            if (resumed[i] < 0 && animators[i]->playing()) resumed[i] = h.now() - created;
    }
    for (double t : resumed) {
        EXPECT_GE(t, 0.1);
        EXPECT_LE(t, 4.8 + 2.0 / 60);
    }
    EXPECT_GT(*std::max_element(resumed.begin(), resumed.end()) - *std::min_element(resumed.begin(), resumed.end()),
              0.5);  // not in step
}

}  // namespace
