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
        int number;        // nextPart once started
        double busyFor;    // seconds the part holds the taps
        bool waitsForTap;  // after busyFor it waits for the player, who taps it on
        int text;          // the text it ends on
        double cameraAt;   // the camera's height once it has ended
    };
    // The first part shows the rules 7 s in and keeps them until a tap, here 30 s later.
    const Part parts[] = {{1, 37.0, true, 3, 0.0},
                          {2, 0.2, false, 4, 0.0},
                          {3, 2.5, false, 4, 0.0},
                          {4, 2.0, false, 5, 0.0},
                          {5, 4.3, false, 6, 24.0}};
    for (const Part& p : parts) {
        tap();
        ASSERT_EQ(intro->nextPart, p.number);
        const double started = h.now();
        // Taps meanwhile only finish a typing text, or move on a part that waits for them.
        h.seconds(p.busyFor - 0.1);
        EXPECT_TRUE(intro->busy()) << p.number;
        EXPECT_EQ(intro->waitingForTap(), p.waitsForTap) << p.number;
        if (p.waitsForTap) {
            tap();
            EXPECT_FALSE(intro->waitingForTap()) << p.number;
        } else {
            tap();
            tap();
        }
        EXPECT_EQ(intro->nextPart, p.number);
        stepUntil([&] { return !intro->busy(); }, 1);
        EXPECT_NEAR(h.now() - started, p.waitsForTap ? p.busyFor - 0.1 : p.busyFor, 2 * kFrame) << p.number;
        EXPECT_EQ(intro->currentText(), p.text) << p.number;
        h.seconds(3);  // the text types out; the camera arrives
        EXPECT_NEAR(cameraY(), p.cameraAt, 1e-3) << p.number;
    }
    EXPECT_EQ(host->introPlays, 1);  // the third part went into the tutorial levels
}

// The two rules of the game come together and stay, however long the player reads: one tap
// finishes both while they type, the next moves on to the third text.
TEST_F(Intro, TheRulesStayUntilATapAndOneTapFinishesBothWhileTheyType) {
    texts[1]->texts = {"Every robot belongs on a spot of its own colour, and this text is a long one."};
    texts[2]->texts = {"Tap a robot and it glides into the free spot, which takes a while to type."};
    h.seconds(6.5);
    tap();
    h.seconds(7.6);  // both type now
    ASSERT_FALSE(texts[1]->finished);
    ASSERT_FALSE(texts[2]->finished);
    ASSERT_TRUE(intro->waitingForTap());
    tap();
    EXPECT_TRUE(texts[1]->finished);
    EXPECT_TRUE(texts[2]->finished);
    EXPECT_EQ(shown(*texts[1]), texts[1]->textFor(0));
    EXPECT_TRUE(intro->waitingForTap()) << "a tap that finishes the typing moves nothing on";
    h.seconds(30);
    for (int rule : {1, 2}) {
        EXPECT_TRUE(texts[rule]->text->object().activeInHierarchy()) << rule;
        EXPECT_NEAR(texts[rule]->text->color.a, 1.0f, 1e-4) << rule;
        EXPECT_EQ(shown(*texts[rule]), texts[rule]->textFor(0)) << rule;
    }
    EXPECT_EQ(shown(*texts[3]), "");
    EXPECT_TRUE(intro->busy());
    tap();
    h.seconds(0.7);
    EXPECT_NEAR(texts[1]->text->color.a, 0.0f, 1e-4);
    EXPECT_NEAR(texts[2]->text->color.a, 0.0f, 1e-4);
    EXPECT_FALSE(shown(*texts[3]).empty());
    EXPECT_EQ(intro->currentText(), 3);
    EXPECT_FALSE(intro->busy());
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
