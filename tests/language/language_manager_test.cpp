/*
 * These tests drive a language manager through simulated time and check the texts that follow it.
 * A typical test fills the store, builds the manager and its texts, then runs just over a second
 * so that the stored choice is restored. From there it calls nextLanguage and reads the text, font
 * and store straight away, with no frame in between. The order matters: what the store holds when
 * the second ends decides the language, unless startIn has chosen one before the first frame.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/text_shaper.h"
#include "language_fixture.h"

namespace {

struct RestoreCase {
    const char* name;
    std::optional<int> stored;
    int expectedIndex;
    bool switched;  // whether the texts change at the restore
};

// LanguageScene already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class Restore : public LanguageScene, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(Restore, OneSecondInTheStoredLanguageIsShownAndKept) {
    const RestoreCase& c = GetParam();
    if (c.stored) store.setInt("language", *c.stored);
    makeManager(5);
    engine::TextRenderer& text = makeText(numbered("hello", 5));

    // 0.9 s and then 0.2 s make 1.1 s, so the two groups of checks lie on either side of the
    // one-second mark.
    h.seconds(0.9);
    EXPECT_EQ(text.text, "hello0");
    EXPECT_EQ(store.hasKey("language"), c.stored.has_value()) << "nothing is stored before the second";

    h.seconds(0.2);
    EXPECT_EQ(languages->current(), c.expectedIndex);
    EXPECT_EQ(languages->currentId(), "l" + std::to_string(c.expectedIndex));
    ASSERT_TRUE(store.hasKey("language"));
    if (!c.stored) {
        EXPECT_EQ(store.getInt("language"), 0);
    }
    // For StoredThree this is 3: the text reads "hello3" in "font3" at size 1.3 with outline 0.03.
    // The other rows expect the scene's own look, index 0.
    const int shown = c.switched ? c.expectedIndex : 0;
    EXPECT_EQ(text.text, "hello" + std::to_string(shown));
    EXPECT_EQ(text.font, "font" + std::to_string(shown));
    EXPECT_FLOAT_EQ(text.size, 1.0f + static_cast<float>(shown) / 10.0f);
    EXPECT_FLOAT_EQ(text.outlineWidth, static_cast<float>(shown) / 100.0f);
}

// The values 42 and -1 lie on either side of the valid range 0 to 4. The name field becomes part
// of the test's name, so it must be unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Languages, Restore,
                         ::testing::Values(RestoreCase{"FirstStartStoresTheFirst", std::nullopt, 0, false},
                                           RestoreCase{"StoredThree", 3, 3, true},
                                           RestoreCase{"StoredZeroLeavesTheScene", 0, 0, false},
                                           RestoreCase{"PastTheListCountsAsTheFirst", 42, 0, false},
                                           RestoreCase{"BelowTheListCountsAsTheFirst", -1, 0, false}),
                         [](const ::testing::TestParamInfo<RestoreCase>& p) { return std::string(p.param.name); });

// Starting from 3 with five languages, the first step reaches the last index, 4, and the second
// wraps to 0. Each step is stored at once.
TEST_F(LanguageScene, NextLanguageWrapsFromTheLastToTheFirstAndStoresIt) {
    store.setInt("language", 3);
    makeManager(5);
    engine::TextRenderer& text = makeText(numbered("t", 5));
    h.seconds(1.1);
    languages->nextLanguage();
    EXPECT_EQ(languages->current(), 4);
    EXPECT_EQ(store.getInt("language"), 4);
    EXPECT_EQ(text.text, "t4");
    languages->nextLanguage();
    EXPECT_EQ(languages->current(), 0);
    EXPECT_EQ(languages->currentId(), "l0");
    EXPECT_EQ(store.getInt("language"), 0);
    EXPECT_EQ(text.text, "t0");
    EXPECT_EQ(text.font, "font0");
}

TEST_F(LanguageScene, ATextWithOneStringShowsItInEveryLanguagesFontKeepingItsWeight) {
    makeManager(5);
    engine::TextRenderer& plain = makeText({"OK"});
    engine::TextRenderer& bold = makeText({"OK"}, "font0-bold");
    h.seconds(1.1);
    // Five steps from language 0 visit 1, 2, 3, 4 and, through n % 5, 0 again. The suffix must
    // survive each change, so "font0-bold" becomes "font3-bold" at the third step.
    for (int n = 1; n <= 5; ++n) {
        languages->nextLanguage();
        const int i = n % 5;
        EXPECT_EQ(plain.text, "OK");
        EXPECT_EQ(plain.font, "font" + std::to_string(i));
        EXPECT_EQ(bold.font, "font" + std::to_string(i) + "-bold");
    }
}

TEST_F(LanguageScene, TheRightToLeftLanguageIsShapedInPlace) {
    // Ten languages are needed because the fixture gives the "ar" id to index 7 alone.
    makeManager(10);
    const std::string arabic = "الخطوات 12";
    std::vector<std::string> texts = numbered("t", 10);
    texts[kRightToLeft] = arabic;
    engine::TextRenderer& text = makeText(texts);
    text.object().localPosition = {2.5f, -1, 0};
    store.setInt("language", kRightToLeft);
    h.seconds(1.1);
    EXPECT_EQ(text.text, engine::shapeArabic(arabic));
    // Without this check the one before it would also pass if shaping returned its input
    // unchanged.
    EXPECT_NE(text.text, arabic);
    EXPECT_NE(text.text.find("12"), std::string::npos) << "digits stay in reading order";
    EXPECT_EQ(text.alignment, engine::TextAlignment::Right);
    EXPECT_EQ(text.anchor, engine::TextAnchor::MiddleRight);
    EXPECT_FLOAT_EQ(text.object().localPosition.x, 2.5f);
}

TEST_F(LanguageScene, ATextNotStartedIsSkippedAndShowsTheLanguageWhenItOpens) {
    makeManager(5);
    engine::Object& page = h.scene->create("Menu Page");
    page.setActive(false);
    engine::TextRenderer& hidden = makeText(numbered("menu", 5), "font0", &page);
    engine::TextRenderer& shown = makeText(numbered("hud", 5));
    // Listed in the scene data as well as by itself: still skipped while its object has not started.
    languages->textsToChange.emplace_back(hidden.object().getComponent<moonshift::TranslatedText>());
    // The active text starts during this run, while the one under the inactive page does not and
    // keeps the "menu0" that makeText gave it.
    h.seconds(1.1);
    languages->nextLanguage();
    languages->nextLanguage();
    EXPECT_EQ(shown.text, "hud2");
    EXPECT_EQ(hidden.text, "menu0");

    // Activation alone is not checked; one frame runs first so that the text can start and pick up
    // the current language, 2.
    page.setActive(true);
    h.frames(1);
    EXPECT_EQ(hidden.text, "menu2");
    EXPECT_EQ(hidden.font, "font2");
}

TEST_F(LanguageScene, TheCommandLinesLanguageShowsFromTheFirstFrameAndIsNotStored) {
    store.setInt("language", 1);
    makeManager(10);
    engine::TextRenderer& text = makeText(numbered("t", 10));
    languages->startIn(8);
    h.frames(1);
    EXPECT_EQ(languages->current(), 8);
    EXPECT_EQ(text.text, "t8");
    // Two more seconds go past the moment of the usual restore, which must neither bring back
    // language 1 nor store 8.
    h.seconds(2);
    EXPECT_EQ(store.getInt("language"), 1);
}

TEST_F(LanguageScene, EveryChangeIsAnnounced) {
    makeManager(3);
    std::vector<int> heard;
    engine::Object& listener = h.scene->create("Listener");
    languages->changed.connect(listener, [&](int n) { heard.push_back(n); });
    h.seconds(1.1);
    languages->nextLanguage();
    languages->nextLanguage();
    languages->nextLanguage();
    // The exact list also shows that the first start in language 0 announces nothing: only the
    // three steps are heard, the last one wrapping to 0.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 0}));
}

// An index outside the list, on either side, gives the first string, and an empty list gives an
// empty string instead of reading past its end.
TEST(LanguagePick, FallsBackToTheFirstString) {
    using moonshift::LanguageManager;
    const std::vector<std::string> two{"a", "b"};
    EXPECT_EQ(LanguageManager::pick(two, 1), "b");
    EXPECT_EQ(LanguageManager::pick(two, 5), "a");
    EXPECT_EQ(LanguageManager::pick(two, -1), "a");
    EXPECT_EQ(LanguageManager::pick({}, 0), "");
}

}  // namespace
