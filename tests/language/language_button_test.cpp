/*
 * Drives language buttons in a headless scene: makeButton puts a TextRenderer and a LanguageButton
 * on one object, and the tests create the manager before any button, then let scene time run so
 * that the restore of the stored language is over before they tap or compare. A tap or a timed
 * reset goes from the button to the manager, and its outcome is read from the manager's index, the
 * stored "language" key and the shown texts.
 */
#include <gtest/gtest.h>

#include "language_fixture.h"

namespace {

class LanguageButtonScene : public LanguageScene {
protected:
    moonshift::LanguageButton& makeButton(bool changeOwnText, bool startOn0) {
        engine::Object& o = h.scene->create("Language Button");
        auto& label = o.addComponent<engine::TextRenderer>();
        label.text = "name0";
        label.font = "font0";
        label.size = 1;
        auto& button = o.addComponent<moonshift::LanguageButton>();
        button.changeOwnText = changeOwnText;
        button.startOn0 = startOn0;
        // One label for each language of makeManager(5), so index n picks "name<n>".
        button.texts = numbered("name", 5);
        return button;
    }
};

TEST_F(LanguageButtonScene, ATapStepsToTheNextLanguageAndShowsItsOwnLabelWhenAsked) {
    makeManager(5);
    engine::TextRenderer& text = makeText(numbered("t", 5));
    moonshift::LanguageButton& own = makeButton(true, false);
    moonshift::LanguageButton& plain = makeButton(false, false);
    // The stored language is restored one second in; 1.1 seconds puts that behind the taps, which
    // then step from 0 to 1 and 2.
    h.seconds(1.1);
    own.onTap();
    EXPECT_EQ(languages->current(), 1);
    EXPECT_EQ(store.getInt("language"), 1);
    EXPECT_EQ(text.text, "t1");
    EXPECT_EQ(own.object().getComponent<engine::TextRenderer>()->text, "name1");
    EXPECT_EQ(own.object().getComponent<engine::TextRenderer>()->font, "font1");
    plain.onTap();
    EXPECT_EQ(languages->current(), 2);
    EXPECT_EQ(plain.object().getComponent<engine::TextRenderer>()->text, "name0") << "its label is left alone";
}

TEST_F(LanguageButtonScene, StartOn0GoesBackToTheFirstLanguageTwoSecondsIn) {
    store.setInt("language", 3);
    makeManager(5);
    engine::TextRenderer& text = makeText(numbered("t", 5));
    makeButton(false, true);
    // By 1.9 seconds the restore has shown language 3; the next 0.2 seconds cross the two-second
    // mark.
    h.seconds(1.9);
    EXPECT_EQ(text.text, "t3");
    h.seconds(0.2);
    EXPECT_EQ(languages->current(), 0);
    EXPECT_EQ(store.getInt("language"), 0);
    EXPECT_EQ(text.text, "t0");
}

TEST_F(LanguageButtonScene, WithoutStartOn0TheStoredLanguageStays) {
    store.setInt("language", 3);
    makeManager(5);
    makeButton(true, false);
    h.seconds(3);
    EXPECT_EQ(languages->current(), 3);
    EXPECT_EQ(store.getInt("language"), 3);
}

}  // namespace
