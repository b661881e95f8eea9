// The intro's parts: the busy rule between them, the numbers they count, the camera heights they
// glide to, the way into the tutorial levels, and the end after which taps change nothing.
#include <gtest/gtest.h>

#include "engine/input/camera.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"
#include "typing_fixture.h"

namespace {

class Intro : public Typing {
protected:
    engine::Object* group = nullptr;
    moonshift::TutorialIntro* intro = nullptr;
    std::vector<moonshift::TextSequence*> texts;

    Intro() {
        group = &h.scene->create("Camera Group");
        engine::Object& cam = h.scene->create("Main Camera", group);
        cam.tag = "MainCamera";
        cam.addComponent<engine::Camera>();
        group->localPosition = {-150, -40, -50};
        // The first tutorial level's button, as the star map has it.
        engine::Object& map = h.scene->create("Progress");
        auto& progress = map.addComponent<moonshift::ProgressTracker>();
        progress.levelButtons.emplace_back(&h.scene->create("Tutorial Level").addComponent<moonshift::LevelButton>());

        engine::Object& root = h.scene->create("Intro");
        intro = &root.addComponent<moonshift::TutorialIntro>();
        for (int i = 0; i < 8; ++i) {
            texts.push_back(&makeStep({"Text " + std::to_string(i)}, &root));
            intro->texts.emplace_back(texts.back());
        }
        intro->positions = {0, 24};
        intro->awake();  // finds the camera group, made before it here
        h.frames(1);
        h.scene->startRoutine(root, intro->sequence0());
    }
    void tap() { h.scene->startRoutine(intro->object(), intro->nextSequence(true)); }
    float cameraY() const { return group->localPosition.y; }
};

TEST_F(Intro, TheOpeningTypesAfterOneSecondAndTheCameraRisesAfterThree) {
    h.seconds(0.95);
    EXPECT_EQ(shown(*texts[7]), "");
    h.seconds(0.1);
    EXPECT_FALSE(shown(*texts[7]).empty());
    h.seconds(1.9);
    EXPECT_FLOAT_EQ(cameraY(), -40);
    h.seconds(3.2);
    EXPECT_NEAR(cameraY(), -26.3f, 1e-3);
    EXPECT_FALSE(intro->busy());
    EXPECT_EQ(intro->nextPart, 0);
}

TEST_F(Intro, ATapOnATypingTextFinishesItAndStartsNothing) {
    h.seconds(1.05);
    ASSERT_FALSE(texts[7]->finished);
    tap();
    EXPECT_TRUE(texts[7]->finished);
    EXPECT_EQ(intro->nextPart, 0);
    EXPECT_FALSE(intro->busy());
    tap();
    EXPECT_EQ(intro->nextPart, 1);
    EXPECT_TRUE(intro->busy());
}

TEST_F(Intro, EachPartHoldsTheTapsUntilItsLastStepAndCountsOn) {
    h.seconds(6.5);
    struct Part {
        int number;       // nextPart once started
        double busyFor;   // seconds the part holds the taps
        int text;         // the text it ends on
        double cameraAt;  // the camera's height once it has ended
    };
    const Part parts[] = {{1, 12.0, 3, 0.0}, {2, 0.2, 4, 0.0}, {3, 2.5, 4, 0.0}, {4, 2.0, 5, 0.0}, {5, 4.3, 6, 24.0}};
    for (const Part& p : parts) {
        tap();
        ASSERT_EQ(intro->nextPart, p.number);
        const double started = h.now();
        // Taps meanwhile only finish a typing text.
        h.seconds(p.busyFor - 0.1);
        EXPECT_TRUE(intro->busy()) << p.number;
        tap();
        tap();
        EXPECT_EQ(intro->nextPart, p.number);
        stepUntil([&] { return !intro->busy(); }, 1);
        EXPECT_NEAR(h.now() - started, p.busyFor, 2 * kFrame) << p.number;
        EXPECT_EQ(intro->currentText(), p.text) << p.number;
        h.seconds(3);  // the text types out; the camera arrives
        EXPECT_NEAR(cameraY(), p.cameraAt, 1e-3) << p.number;
    }
    EXPECT_EQ(host->introPlays, 1);  // the third part went into the tutorial levels
}

TEST_F(Intro, AfterTheLastPartATapOnlyFinishesItsTextAndThenNothingHappens) {
    intro->nextPart = 4;  // the intro is back from the tutorial levels' last part
    h.seconds(6.5);
    tap();
    stepUntil([&] { return !intro->busy(); }, 6);
    ASSERT_EQ(intro->currentText(), 6);
    tap();  // the last text may still type: only finished
    h.seconds(1);
    tap();
    EXPECT_EQ(intro->nextPart, 6);
    EXPECT_TRUE(intro->busy());  // for good
    h.seconds(2.5);              // the camera has arrived
    const float y = cameraY();
    for (int i = 0; i < 3; ++i) {
        tap();
        h.seconds(1);
    }
    EXPECT_EQ(intro->nextPart, 6);
    EXPECT_FLOAT_EQ(cameraY(), y);
    EXPECT_TRUE(texts[6]->finished);
}

}  // namespace
