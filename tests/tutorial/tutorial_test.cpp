// The level tutorial: the first text 2 s after the build, a tap that finishes and a tap that goes on,
// the last of the list that stays, the closing text's fixed stay, and the next button's one use.
#include <gtest/gtest.h>

#include "tutorial/text_next_button.h"
#include "typing_fixture.h"

namespace {

class LevelTutorial : public Typing {
protected:
    moonshift::Level* level = nullptr;
    moonshift::Tutorial* tutorial = nullptr;
    std::vector<moonshift::TextSequence*> steps;
    moonshift::TextNextButton* next = nullptr;

    LevelTutorial() {
        engine::Object& o = h.scene->create("Level");
        level = &o.addComponent<moonshift::Level>();
        engine::Object& t = h.scene->create("Tutorial", &o);
        tutorial = &t.addComponent<moonshift::Tutorial>();
        for (const char* text : {"First text, long enough to be typing for a while.", "Second", "Third"}) {
            steps.push_back(&makeStep({text}, &t));
            tutorial->sequences.emplace_back(steps.back());
        }
        next = &h.scene->create("Next", &t).addComponent<moonshift::TextNextButton>();
    }
    void withClosingText(const std::string& text) {
        moonshift::TextSequence& last = makeStep({text}, &tutorial->object());
        tutorial->closingText = &last;
    }
    // As the level does when it is built, in the frame before the tutorial's start.
    void build() {
        tutorial->startSequence();
        h.frames(1);
    }
    void finishTyping(moonshift::TextSequence& step) {
        stepUntil([&] { return step.finished; }, 5);
    }
};

TEST_F(LevelTutorial, TheFirstTextTypesTwoSecondsAfterTheBuild) {
    const double built = h.now();
    build();
    stepUntil([&] { return !shown(*steps[0]).empty(); }, 3);
    EXPECT_NEAR(h.now() - built, 2.0, 2 * kFrame);
    EXPECT_EQ(shown(*steps[1]), "");
}

TEST_F(LevelTutorial, ATapFinishesTheTypingTextAndTheNextGoesOnToATextThatTypesAtOnce) {
    build();
    h.seconds(2.2);
    ASSERT_FALSE(steps[0]->finished);
    next->onTap();
    EXPECT_TRUE(steps[0]->finished);
    EXPECT_EQ(tutorial->current(), 0);
    next->onTap();
    EXPECT_EQ(tutorial->current(), 1);
    h.frames(1);  // an enable of 0 s types in the next frame
    EXPECT_EQ(shown(*steps[1]), "S");
    h.seconds(0.6);
    EXPECT_NEAR(steps[0]->text->color.a, 0.0f, 1e-4);
}

TEST_F(LevelTutorial, ATapOnTheLastTextOfTheListOnceTypedChangesNothing) {
    build();
    h.seconds(2.1);
    for (int i = 0; i < 5; ++i) {
        next->onTap();
        h.seconds(1.5);
    }
    ASSERT_EQ(tutorial->current(), 2);
    ASSERT_TRUE(steps[2]->finished);
    next->onTap();
    h.seconds(1);
    EXPECT_EQ(tutorial->current(), 2);
    EXPECT_EQ(shown(*steps[2]), "Third");
    EXPECT_NEAR(steps[2]->text->color.a, 1.0f, 1e-4);
}

struct ClosingCase {
    const char* name;
    bool closingText;
    double tapAt;      // after the solve; negative for no tap
    double movesOnAt;  // after the solve
};

class Closing : public LevelTutorial, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(Closing, TheGameMovesOnAFixedTimeAfterTheClosingTextTapOrNot) {
    const ClosingCase& c = GetParam();
    if (c.closingText) withClosingText("Well done, every robot is home again!");
    build();
    h.seconds(2.2);  // the first text is typing when the board is solved
    const double solved = h.now();
    h.scene->startRoutine(level->object(), tutorial->loadNextTutorial());
    if (c.closingText) {
        EXPECT_TRUE(tutorial->showingLastSequence());
        h.seconds(0.6);
        EXPECT_NEAR(steps[0]->text->color.a, 0.0f, 1e-4);  // the text that was typing fades out
    }
    if (c.tapAt >= 0) {
        h.seconds(c.tapAt - (h.now() - solved));
        next->onTap();
        EXPECT_TRUE(tutorial->closingText->finished);
    }
    stepUntil([&] { return !host->continued.empty(); }, 8);
    ASSERT_EQ(host->continued.size(), 1u);
    EXPECT_NEAR(host->continued[0] - solved, c.movesOnAt, 2 * kFrame);
    h.seconds(6);
    EXPECT_EQ(host->continued.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, Closing,
                         ::testing::Values(ClosingCase{"ClosingTextNoTap", true, -1, 5.0},
                                           ClosingCase{"ClosingTextTapped", true, 0.3, 5.0},
                                           ClosingCase{"NoClosingText", false, -1, 0.0}),
                         [](const ::testing::TestParamInfo<ClosingCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(LevelTutorial, ANextButtonOfOneUseActsOnItsFirstTapOnly) {
    next->oneUse = true;
    next->doSound = true;
    build();
    h.seconds(2.2);
    next->onTap();  // finishes the first text
    EXPECT_FALSE(next->doSound);
    EXPECT_TRUE(steps[0]->finished);
    next->onTap();
    next->onTap();
    EXPECT_EQ(tutorial->current(), 0);
    EXPECT_EQ(next->taps(), 1);
}

}  // namespace
