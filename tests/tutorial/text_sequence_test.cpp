// The typed texts: one character per step with a click on every second one, the finish by a tap
// (while typing and before), the first text for a missing language, the automatic advance that only
// finishes, the start of play, and a text hidden while it types.
#include <gtest/gtest.h>

#include "board/rules/play_state.h"
#include "bridge/game_host.h"
#include "engine/platform/text_shaper.h"
#include "engine/render/sprite_renderer.h"
#include "game/game.h"
#include "typing_fixture.h"

namespace {

struct TypingCase {
    const char* name;
    std::string text;
    std::vector<std::string> states;  // the shown text after each typed character
    int clicks;
};

class TypedOut : public Typing, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypedOut, OneCharacterAStepAndEverySecondClicks) {
    const TypingCase& c = GetParam();
    moonshift::TextSequence& step = makeStep({c.text});
    enable(step, 0);
    std::vector<std::string> seen;
    std::vector<double> finishedAfter;
    const double started = h.now();
    // The first character stands at once, when typing begins.
    if (!shown(step).empty()) seen.push_back(shown(step));
    for (int frame = 0; frame < 60; ++frame) {
        h.frames(1);
        if (!shown(step).empty() && (seen.empty() || seen.back() != shown(step))) seen.push_back(shown(step));
        if (step.finished && finishedAfter.empty()) finishedAfter.push_back(h.now() - started);
    }
    EXPECT_EQ(seen, c.states);
    EXPECT_EQ(clicks(), c.clicks);
    ASSERT_EQ(finishedAfter.size(), 1u);
    // Finished on the step after the last character: one typing step per character.
    EXPECT_NEAR(finishedAfter[0], c.states.size() * moonshift::TextSequence::kTypingStep, 2 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedOut,
    ::testing::Values(TypingCase{"LettersLineBreakLetter", "AB___C", {"A", "AB", "AB\n", "AB\nC"}, 2},
                      TypingCase{"OneLetter", "A", {"A"}, 0}, TypingCase{"ThreeLetters", "ABC", {"A", "AB", "ABC"}, 1},
                      // A character is a whole code point, never a byte of one.
                      TypingCase{"WideCharacters", "Жи月", {"Ж", "Жи", "Жи月"}, 1},
                      TypingCase{"TwoBreaks", "A______B", {"A", "A\n", "A\n\n", "A\n\nB"}, 2}),
    [](const ::testing::TestParamInfo<TypingCase>& param) { return std::string(param.param.name); });

// The player's typing speed: the same text typed at each speed of the settings page.
struct SpeedCase {
    const char* name;
    game::TypingSpeed speed;
    double secondsPerCharacter;  // 0: the whole text at once
};

class TypedAtSpeed : public Typing, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TypedAtSpeed, TheSettingSetsTheStepOrShowsTheWholeTextAtOnce) {
    const SpeedCase& c = GetParam();
    moonshift::gameOf(*h.scene).settings().setTypingSpeed(c.speed);
    moonshift::TextSequence& step = makeStep({"ABC"});
    enable(step, 0);
    h.frames(1);  // typing begins
    const double began = h.now();
    if (c.secondsPerCharacter == 0) {
        EXPECT_TRUE(step.finished) << "typed at once";
    }
    while (!step.finished && h.now() - began < 2) h.frames(1);
    EXPECT_TRUE(step.finished);
    EXPECT_NEAR(h.now() - began, 3 * c.secondsPerCharacter, 2 * kFrame) << c.name;
    EXPECT_EQ(shown(step), "ABC");
}

INSTANTIATE_TEST_SUITE_P(Speeds, TypedAtSpeed,
                         ::testing::Values(SpeedCase{"Slow", game::TypingSpeed::slow, 0.06},
                                           SpeedCase{"Normal", game::TypingSpeed::normal, 0.03},
                                           SpeedCase{"Fast", game::TypingSpeed::fast, 0.015},
                                           SpeedCase{"Instant", game::TypingSpeed::instant, 0}),
                         [](const ::testing::TestParamInfo<SpeedCase>& p) { return std::string(p.param.name); });

// However slow the frames, a text stands whole after one typing step per character, every
// character typed once and in order.
TEST_F(Typing, SlowFramesDoNotSlowTheTyping) {
    const std::string whole = "Every robot belongs on a spot of its own colour: sixty letters.";
    // The last character is due this long after typing begins.
    const double lastDue = static_cast<double>(whole.size() - 1) * moonshift::TextSequence::kTypingStep;
    for (const float frame : {1.0f / 60, 1.0f / 20, 1.0f / 8}) {
        moonshift::TextSequence& step = makeStep({whole});
        enable(step, 0);
        const double started = h.now();
        std::string seen = shown(step);
        while (shown(step) != whole && h.now() - started < 10) {
            h.loop->run(frame, frame);
            ASSERT_EQ(shown(step).compare(0, seen.size(), seen), 0) << "typed text only grows";
            seen = shown(step);
        }
        EXPECT_EQ(shown(step), whole) << frame;
        EXPECT_GE(h.now() - started, lastDue - 1e-6) << "frames of " << frame << " s";
        // A frame for the enable, which types from the next frame on, and the frame the last is due in.
        EXPECT_LE(h.now() - started, lastDue + 2 * frame + kFrame) << "frames of " << frame << " s";
    }
}

TEST_F(Typing, AnEmptyTextIsFinishedAtOnceWithoutAClick) {
    moonshift::TextSequence& step = makeStep({""});
    enable(step, 0);
    h.frames(1);  // a wait of 0 s ends in the next frame: typing begins and ends there
    EXPECT_TRUE(step.finished);
    h.seconds(0.5);
    EXPECT_EQ(shown(step), "");
    EXPECT_EQ(clicks(), 0);
}

TEST_F(Typing, TwoTextsTypingTogetherShareTheClicks) {
    // Each typed one character: two calls of the click between them, one of which sounds.
    moonshift::TextSequence& first = makeStep({"A"});
    moonshift::TextSequence& second = makeStep({"B"});
    enable(first, 0);
    enable(second, 0);
    h.seconds(0.3);
    EXPECT_TRUE(first.finished);
    EXPECT_TRUE(second.finished);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Typing, AFinishWhileTypingShowsTheWholeTextAndNothingIsAppendedAfter) {
    const std::string whole = "A long text that takes well over a second to type.";
    moonshift::TextSequence& step = makeStep({whole});
    enable(step, 0);
    h.seconds(0.2);
    ASSERT_FALSE(step.finished);
    ASSERT_LT(shown(step).size(), whole.size());
    step.doFinish();
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(shown(step), whole);
    const int clicksAtFinish = clicks();
    h.seconds(3);
    EXPECT_EQ(shown(step), whole);
    EXPECT_EQ(clicks(), clicksAtFinish);
}

TEST_F(Typing, AFinishDuringTheEnableDelayShowsTheWholeTextUntypedWhenTheDelayEnds) {
    moonshift::TextSequence& step = makeStep({"Hello___there"});
    enable(step, 1.0f);
    h.seconds(0.5);
    EXPECT_FALSE(step.text->object().activeSelf());
    step.doFinish();
    EXPECT_TRUE(step.finished);
    h.seconds(0.6);  // the delay has run out
    EXPECT_TRUE(step.text->object().activeSelf());
    EXPECT_EQ(shown(step), "Hello\nthere");
    EXPECT_EQ(clicks(), 0);
    h.seconds(0.6);
    EXPECT_NEAR(step.text->color.a, 1.0f, 1e-4);  // faded in over 0.5 s
}

TEST_F(Typing, ATextDismissedDuringItsEnableDelayNeverComes) {
    // A player who taps on twice at a level's start finishes and hides the first text before its
    // delay has run out; it must not come up later over the next one.
    moonshift::TextSequence& step = makeStep({"Below you see the steps"});
    enable(step, 1.0f);
    h.seconds(0.5);
    step.doFinish();
    step.dismiss();
    h.seconds(2);
    EXPECT_FALSE(step.text->object().activeSelf());
    EXPECT_EQ(clicks(), 0);
    enable(step, 0.5f);  // shown again later, it comes as any showing does
    h.seconds(1.5);
    EXPECT_TRUE(step.text->object().activeSelf());
    EXPECT_EQ(shown(step), "Below you see the steps");
}

TEST_F(Typing, AMissingLanguageFallsBackToTheFirstText) {
    moonshift::TextSequence& step = makeStep({"first___text", "zweiter"});
    EXPECT_EQ(step.textFor(0), "first\ntext");
    EXPECT_EQ(step.textFor(1), "zweiter");
    EXPECT_EQ(step.textFor(7), "first\ntext");
    EXPECT_EQ(step.textFor(-1), "first\ntext");
    EXPECT_EQ(makeStep({}).textFor(3), "");
}

TEST_F(Typing, ATextHiddenWhileTypingFadesOutAndTypesOnUnseenToTheEnd) {
    const std::string whole = "Forty characters take 1.2 s to type out.";
    moonshift::TextSequence& step = makeStep({whole});
    enable(step, 0);
    h.seconds(0.6);  // faded in, still typing
    ASSERT_FALSE(step.finished);
    step.disable();
    h.seconds(0.55);
    EXPECT_NEAR(step.text->color.a, 0.0f, 1e-4);
    EXPECT_FALSE(step.finished);
    h.seconds(0.2);
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(shown(step), whole);
}

TEST_F(Typing, ObjectsComeAfterTheirDelayAndGoWithTheText) {
    moonshift::TextSequence& step = makeStep({"Hi"});
    engine::Object& hand = h.scene->create("Hand");
    auto& picture = hand.addComponent<engine::SpriteRenderer>();
    picture.color.a = 0;
    engine::Object& marker = h.scene->create("Marker");
    marker.setActive(false);
    step.objects = {&hand, &marker};
    step.delay = 1.0f;
    enable(step, 0);
    h.seconds(0.9);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_NEAR(picture.color.a, 0.0f, 1e-4);
    h.seconds(0.7);
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_NEAR(picture.color.a, 1.0f, 1e-4);
    step.disable();
    EXPECT_FALSE(marker.activeSelf());  // at once
    h.seconds(0.6);
    EXPECT_NEAR(picture.color.a, 0.0f, 1e-4);
    EXPECT_TRUE(hand.activeSelf());  // a picture fades and stays on
}

// The texts of a level tutorial under an unbuilt level of one robot, whose clock is what they start.
class LevelTexts : public Typing {
protected:
    moonshift::Level* level = nullptr;
    moonshift::Tutorial* tutorial = nullptr;

    LevelTexts() {
        engine::Object& o = h.scene->create("Level");
        level = &o.addComponent<moonshift::Level>();
        board::PlayState one(board::Board{{{board::ColorType::NONE, {}, {}}, {board::ColorType::Blue, {}, {}}}},
                             {board::kNoRobot, 1});
        one.setBudget({1, 10});
        level->setPlayState(std::move(one));
        engine::Object& t = h.scene->create("Tutorial", &o);
        tutorial = &t.addComponent<moonshift::Tutorial>();
    }
    moonshift::TextSequence& add(const std::string& text) {
        moonshift::TextSequence& step = makeStep({text}, &tutorial->object());
        tutorial->sequences.emplace_back(&step);
        return step;
    }
};

TEST_F(LevelTexts, AnAutomaticAdvanceOfATextStillTypingOnlyFinishesIt) {
    moonshift::TextSequence& first = add("A text that types for about a second and a half, long.");
    moonshift::TextSequence& second = add("Next");
    first.doNextSeq = true;
    first.doNextSeqDelay = 0.5f;
    h.frames(1);  // the tutorial starts: every text hidden
    enable(first, 0);
    h.seconds(0.55);
    EXPECT_TRUE(first.finished);
    EXPECT_EQ(tutorial->current(), 0);
    EXPECT_EQ(shown(second), "");
}

TEST_F(LevelTexts, AnAutomaticAdvanceOfATypedTextGoesOn) {
    moonshift::TextSequence& first = add("Hi");
    moonshift::TextSequence& second = add("Next");
    first.doNextSeq = true;
    first.doNextSeqDelay = 0.5f;
    h.frames(1);
    enable(first, 0);
    h.seconds(0.55);
    EXPECT_EQ(tutorial->current(), 1);
    EXPECT_FALSE(shown(second).empty());
}

TEST_F(LevelTexts, ATextThatAllowsPlayStartsTheClockAfterItsDelayWithoutATap) {
    moonshift::TextSequence& first = add("Play now, please.");
    first.allowPlay = true;
    first.allowDelay = 0.5f;
    h.frames(1);
    const double typingStarts = h.now();
    enable(first, 0);
    // The level adds its own 0.8 s margin to the delay.
    stepUntil([&] { return level->timeRunning(); }, 3);
    EXPECT_NEAR(h.now() - typingStarts, 0.5 + 0.8, 2 * kFrame);
}

TEST_F(LevelTexts, AFinishLetsPlayBeginAtTheEarlierOfTheTwoMoments) {
    struct Case {
        float allowDelay;
        double finishAt;  // after typing starts
        double playsAt;   // after typing starts
    };
    for (const Case c : {Case{3.0f, 0.2, 0.2 + 0.3 + 0.8}, Case{0.1f, 0.5, 0.1 + 0.8}}) {
        moonshift::TextSequence& step = add("Long enough to be typing still when the player taps on.");
        step.allowPlay = true;
        step.allowDelay = c.allowDelay;
        level->pauseTime();
        h.frames(1);
        const double typingStarts = h.now();
        enable(step, 0);
        h.seconds(c.finishAt - kFrame);
        step.doFinish();
        stepUntil([&] { return level->timeRunning(); }, 5);
        EXPECT_NEAR(h.now() - typingStarts, c.playsAt, 2 * kFrame) << c.allowDelay;
    }
}

// Shown again (a tutorial that starts over), a text that allows play asks for it afresh.
TEST_F(LevelTexts, ATextShownASecondTimeLetsPlayBeginAgain) {
    moonshift::TextSequence& first = add("Play now, please.");
    first.allowPlay = true;
    first.allowDelay = 0.5f;
    h.frames(1);
    for (int showing = 0; showing < 2; ++showing) {
        level->pauseTime();  // nothing runs until this showing lets it
        first.disable();
        const double typingStarts = h.now();
        enable(first, 0);
        stepUntil([&] { return level->timeRunning(); }, 3);
        EXPECT_NEAR(h.now() - typingStarts, 0.5 + 0.8, 2 * kFrame) << "showing " << showing;
    }
}

}  // namespace

namespace {

std::vector<std::string> tenTexts(const std::string& arabic) {
    return {"Hello___there", "Hallo", "Salut", "Hola", "Ciao", "Olá", "Привет", arabic, "こんにちは", "你好"};
}

TEST_F(Typing, ArabicIsShownWholeShapedAndRightAlignedWithOneClickAndIsFinishedAtOnce) {
    const std::string arabic = "مرحبا بك___في اللعبة";
    moonshift::TextSequence& warmUp = makeStep({"A"});  // one click call: the next one sounds
    enable(warmUp, 0);
    h.seconds(0.1);
    ASSERT_EQ(clicks(), 0);
    speak(kRightToLeft);
    moonshift::TextSequence& step = makeStep(tenTexts(arabic));
    enable(step, 0);
    h.frames(1);
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(shown(step), engine::shapeArabic("مرحبا بك\nفي اللعبة"));
    EXPECT_NE(shown(step), "مرحبا بك\nفي اللعبة");
    EXPECT_EQ(step.text->alignment, engine::TextAlignment::Right);
    EXPECT_EQ(step.text->anchor, engine::TextAnchor::UpperRight);
    EXPECT_FLOAT_EQ(step.text->object().localPosition.x, moonshift::TextSequence::kRightToLeftX);
    EXPECT_EQ(step.text->font, "font7");
    EXPECT_EQ(clicks(), 1);
    // Exactly one call: the call after it is a silent one again.
    speak(0);
    moonshift::TextSequence& after = makeStep({"B"});
    enable(after, 0);
    h.seconds(0.1);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Typing, ATextWithNoArabicIsTypedLeftToRightFromItsFirstTextInArabic) {
    speak(kRightToLeft);
    moonshift::TextSequence& step = makeStep({"Hi___you", "Hallo"});
    enable(step, 0);
    h.frames(1);
    EXPECT_EQ(shown(step), "H");
    EXPECT_FALSE(step.finished);
    h.seconds(0.3);
    EXPECT_EQ(shown(step), "Hi\nyou");
    EXPECT_EQ(step.text->alignment, engine::TextAlignment::Left);
    EXPECT_EQ(step.text->anchor, engine::TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(step.text->object().localPosition.x, -4.6f);
}

TEST_F(Typing, EachTypingTakesTheLanguageOfItsStartWithItsFontAndTheSceneSizeScaled) {
    moonshift::TextSequence& step = makeStep(tenTexts("عربي"));
    speak(kRightToLeft);
    enable(step, 0);
    h.seconds(0.1);
    step.disable();
    // Shown again in Japanese, the text is typed left to right where the scene put it.
    speak(8);
    enable(step, 0);
    h.seconds(0.5);
    EXPECT_EQ(shown(step), "こんにちは");
    EXPECT_EQ(step.language(), 8);
    EXPECT_EQ(step.text->font, "font8");
    EXPECT_FLOAT_EQ(step.text->size, 1.8f);
    EXPECT_EQ(step.text->anchor, engine::TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(step.text->object().localPosition.x, -4.6f);
    // A finish writes the text of the typing's own language, whatever the player has chosen since.
    speak(1);
    step.doFinish();
    EXPECT_EQ(shown(step), "こんにちは");
}

}  // namespace
