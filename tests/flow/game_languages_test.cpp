// The languages in the shipped game: the language button on the star map's menu switches every text at
// once, and the choice is there at the next start.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "language/language_manager.h"
#include "main_scene_fixture.h"
#include "progress/constellation.h"

namespace {

class GameLanguages : public MainScene {
protected:
    // The text on the object of that name, shown or not (a level's counters wait on a hidden screen).
    static const engine::TextRenderer* findText(const engine::Scene& scene, const std::string& objectName) {
        // The search covers the scene's whole component list and returns the first text whose
        // object has the name, or null if there is none.
        for (engine::Component* c : scene.components())
            if (auto* t = dynamic_cast<engine::TextRenderer*>(c); t && t->object().name == objectName) return t;
        return nullptr;
    }
    const engine::TextRenderer& text(const std::string& objectName) const {
        const engine::TextRenderer* t = findText(*h.scene, objectName);
        EXPECT_NE(t, nullptr) << objectName;
        // A missing text is recorded as a failure, and the test goes on with this empty one. It is
        // static because the caller receives a reference that must outlive the call.
        static const engine::TextRenderer none;
        return t ? *t : none;
    }
    void tapObject(const std::string& objectName) {
        engine::Object* o = h.scene->find(objectName);
        ASSERT_NE(o, nullptr) << objectName;
        h.tapWorld(o->position());
    }
    void openStarMapMenu() {
        tapObject("Star Map Menu Button");
        // The menu needs time to open before its buttons can be tapped.
        h.seconds(2.0);
    }
};

TEST_F(GameLanguages, TheMenusLanguageButtonSwitchesEveryTextAtOnceAndIsKeptForTheNextStart) {
    toStarMap();
    // Nothing has been stored yet, so the game begins in English, index 0.
    EXPECT_EQ(text("Time Counter Caption").text, "TIME");
    openStarMapMenu();
    EXPECT_EQ(text("Star Map Language Label").text, "English");

    tapObject("Star Map Language Button");
    h.frames(2);
    // One tap moves from index 0 to 1 and writes the choice to the store at once, which is what
    // the second run below depends on.
    EXPECT_EQ(store.getInt("language"), 1);
    EXPECT_EQ(text("Star Map Language Label").text, "Deutsch");
    EXPECT_EQ(text("Star Map Menu Title").text, "Moonshift");

    // The level's texts wait on a hidden screen; they show the language when it opens.
    tapObject("Star Map Menu Close Button");
    // The menu has to be closed before a level on the map can be opened.
    h.seconds(2.0);
    toLevel(1);
    EXPECT_EQ(text("Time Counter Caption").text, "ZEIT");
    EXPECT_EQ(text("Steps Counter Caption").text, "ZÜGE");
    EXPECT_EQ(text("Level Menu Title").text, "Pause");

    // The next start, with the same store: German one second in.
    engine::LogCapture quiet;
    // The second game shares nothing with the first but the store, so its German can come from the
    // saved index alone.
    engine::HeadlessHarness again{MOONSHIFT_DATA_DIR, &store};
    registerGameComponents(again.registry);
    moonshift::startMainScene(*again.scene, *again.templates);
    again.seconds(1.1);
    // The helper text() looks in the fixture's own scene; for the second game its scene has to be
    // passed in.
    const engine::TextRenderer* label = findText(*again.scene, "Star Map Language Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Deutsch");
    EXPECT_EQ(again.scene->service<moonshift::LanguageManager>()->current(), 1);
}

struct LanguageLook {
    int index;
    const char* steps;
    const char* font;  // of a caption laid out in the regular weight
    const char* boldFont;
};

class EveryLanguage : public GameLanguages, public ::testing::WithParamInterface<LanguageLook> {};

TEST_P(EveryLanguage, CaptionsShowTheLanguagesStringsInItsFonts) {
    const LanguageLook& c = GetParam();
    // The index is stored before the game is stepped to the star map, so the language comes from
    // the store and not from the button.
    store.setInt("language", c.index);
    toStarMap();
    toLevel(1);
    const engine::TextRenderer& steps = text("Steps Counter Caption");
    std::string expected = c.steps;
    // The form on display can differ from the plain string, so the expected text goes through the
    // same conversion as the caption.
    expected = h.scene->service<moonshift::LanguageManager>()->shown(expected, c.index);
    EXPECT_EQ(steps.text, expected);
    EXPECT_EQ(steps.font, c.font);
    EXPECT_EQ(text("Star Map Menu Title").font, c.boldFont);
    EXPECT_GT(steps.maxWidth, 0.0f) << "a long caption must stay inside its place";
}

// Latin and Cyrillic share one font family; Arabic, Japanese and Chinese each have their own, in
// two weights.
INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage,
                         ::testing::Values(LanguageLook{0, "STEPS", "sans", "sans-bold"},
                                           LanguageLook{3, "MOVIMIENTOS", "sans", "sans-bold"},
                                           LanguageLook{6, "ХОДЫ", "sans", "sans-bold"},
                                           LanguageLook{7, "الحركات", "arabic", "arabic-bold"},
                                           LanguageLook{8, "手数", "cjk-jp", "cjk-jp-bold"},
                                           LanguageLook{9, "步数", "cjk-sc", "cjk-sc-bold"}),
                         [](const ::testing::TestParamInfo<LanguageLook>& p) {
                             // The index serves as the name, since a test's name cannot take every
                             // character of these strings.
                             return "Index" + std::to_string(p.param.index);
                         });

TEST_F(GameLanguages, AConstellationShowsItsMarkOrNameInTheLanguage) {
    store.setInt("language", 8);
    toStarMap();
    moonshift::Constellation* lantern = nullptr;
    for (engine::Component* c : h.scene->components())
        if (auto* k = dynamic_cast<moonshift::Constellation*>(c); k && k->name == "The Lantern") lantern = k;
    ASSERT_NE(lantern, nullptr);
    // Until its levels are solved, the constellation hides its name behind a question mark and
    // counts them, here 0 of 7.
    EXPECT_EQ(lantern->label->text, "？ 0/7");
    for (const auto& level : lantern->neededLevels)
        game().progress().levelSolved(level->levelNumber, {true, false, false});
    // The label is brought up to date here, after all the needed levels have been recorded as
    // solved.
    lantern->check();
    EXPECT_EQ(lantern->label->text, "ランタン座");
    EXPECT_EQ(lantern->label->font, "cjk-jp-bold");
    // From 8 the next language is 9. The label changes with it, without another check(), and the
    // constellation stays named.
    h.scene->service<moonshift::LanguageManager>()->nextLanguage();
    EXPECT_EQ(lantern->label->text, "灯笼座");
}

}  // namespace
