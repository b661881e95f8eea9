// The shipped intro's texts in every language: the opening stays in sight when the camera rises to
// the robots, and the two rules stay in sight, whole, until the player taps on.
#include <string>

#include "game/saved_keys.h"
#include "game_start_fixture.h"

namespace {

// Every line of the text lies inside the camera's view (its anchor is a top corner).
::testing::AssertionResult inView(const engine::Camera& cam, const moonshift::TextSequence& step) {
    const engine::TextRenderer& text = *step.text;
    const engine::Vec3 top = text.object().position();
    const std::string& s = text.text;
    const float lines = 1.0f + static_cast<float>(std::count(s.begin(), s.end(), '\n'));
    const float bottom = top.y - lines * text.size * text.lineSpacing;
    const engine::Vec3 c = cam.object().position();
    if (!text.object().activeInHierarchy() || text.color.a < 0.99f)
        return ::testing::AssertionFailure() << "\"" << s << "\" is not shown";
    if (top.y <= c.y + cam.halfHeight && bottom >= c.y - cam.halfHeight) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << s << "\" from " << top.y << " down to " << bottom
                                         << " against a view from " << c.y - cam.halfHeight << " to "
                                         << c.y + cam.halfHeight;
}

class IntroTexts : public GameStart, public ::testing::WithParamInterface<int> {};

TEST_P(IntroTexts, TheOpeningAndTheRulesStayInSightUntilThePlayerTapsOn) {
    const int language = GetParam();
    store.setInt(game::saved::kLanguage, language);
    launch();
    h().seconds(0.6);
    engine::Ref<moonshift::TutorialIntro> shown = intro();
    ASSERT_TRUE(shown);
    const engine::Camera& cam = *h().scene->mainCamera();

    // Risen to the robots and the first next button, the opening text is still there to read.
    h().seconds(6.6);
    ASSERT_TRUE(shown->texts[7]->finished);
    EXPECT_TRUE(inView(cam, *shown->texts[7]));

    tapIntroNext();
    stepUntil([&] { return shown->waitingForTap(); }, 10, "the rules");
    h().seconds(30);
    for (int rule : {1, 2}) {
        const moonshift::TextSequence& text = *shown->texts[static_cast<std::size_t>(rule)];
        EXPECT_TRUE(text.finished) << rule;
        EXPECT_EQ(text.language(), language) << rule;
        EXPECT_TRUE(inView(cam, text)) << rule;
    }
    EXPECT_TRUE(shown->waitingForTap());
    tapIntroNext();
    stepUntil([&] { return !shown->busy(); }, 1, "the third text");
    EXPECT_EQ(shown->currentText(), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, IntroTexts, ::testing::Range(0, 10));

}  // namespace
