// The erase button: a first tap only asks, a second within the confirm time erases every saved key,
// and the question goes by itself, so a stray tap (or two far apart) never erases anything.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "progress/erase_button.h"

namespace {

class Erase : public ::testing::Test {
protected:
    engine::MemorySettingsStore store;
    engine::HeadlessHarness h{"", &store};
    moonshift::EraseButton* button = nullptr;
    engine::Object* question = nullptr;

    Erase() {
        engine::Object& o = h.scene->create("Erase");
        o.addComponent<engine::SpriteRenderer>().color = {1, 1, 1, 0.6f};
        button = &o.addComponent<moonshift::EraseButton>();
        button->confirmSeconds = 4;
        question = &h.scene->create("Question", &o);
        button->confirmLabel = question;
        h.frames(1);
        store.setString("lA1", "111");
        store.setInt("LastPlayed", 1);
        store.setInt("FirstTimeTutorial", 1);
    }
    bool erased() const {
        return !store.hasKey("lA1") && !store.hasKey("LastPlayed") && !store.hasKey("FirstTimeTutorial");
    }
    engine::Color tint() const { return button->object().getComponent<engine::SpriteRenderer>()->color; }
};

}  // namespace

TEST_F(Erase, StartsUnarmedWithTheQuestionHidden) {
    EXPECT_FALSE(button->armed());
    EXPECT_FALSE(question->activeSelf());
}

// Taps at these game times (seconds from the first); whether the store ends up erased.
TEST_F(Erase, OnlyASecondTapWithinTheConfirmTimeErases) {
    struct Case {
        std::vector<double> taps;
        bool erased;
        bool armedAfter;
    };
    const std::vector<Case> cases = {
        {{0}, false, true},         {{0, 0.5}, true, false},
        {{0, 3.9}, true, false},    {{0, 4.2}, false, true},  // the question had gone: the late tap asks again
        {{0, 4.2, 5}, true, false},                           // and the tap after it confirms
        {{0, 10, 20}, false, true},                           // three stray taps far apart
    };
    for (const Case& c : cases) {
        store.setString("lA1", "111");
        store.setInt("LastPlayed", 1);
        store.setInt("FirstTimeTutorial", 1);
        h.seconds(10);  // any earlier question has gone
        ASSERT_FALSE(button->armed());
        const double start = h.now();
        for (double at : c.taps) {
            h.seconds(start + at - h.now());
            button->onTap();
        }
        EXPECT_EQ(erased(), c.erased) << c.taps.size() << " taps, last at " << c.taps.back();
        EXPECT_EQ(button->armed(), c.armedAfter) << c.taps.size() << " taps, last at " << c.taps.back();
        EXPECT_EQ(question->activeSelf(), c.armedAfter);
    }
}

TEST_F(Erase, TheQuestionShowsWithTheWarningTintAndGoesAfterTheConfirmTime) {
    button->onTap();
    EXPECT_TRUE(question->activeSelf());
    EXPECT_EQ(tint().r, button->armedTint.r);
    EXPECT_EQ(tint().g, button->armedTint.g);
    EXPECT_EQ(tint().a, 0.6f) << "the menu's fade keeps its alpha";
    h.seconds(4.1);
    EXPECT_FALSE(button->armed());
    EXPECT_FALSE(question->activeSelf());
    EXPECT_EQ(tint(), (engine::Color{1, 1, 1, 0.6f}));
    EXPECT_FALSE(erased());
}

// The wait of an earlier question must not cut a later question short.
TEST_F(Erase, AnEarlierQuestionsWaitDoesNotEndALaterOne) {
    button->onTap();  // asks
    h.seconds(1);
    button->onTap();  // erases
    ASSERT_TRUE(erased());
    store.setInt("LastPlayed", 2);
    h.seconds(1);
    button->onTap();  // asks again at 2 s; the first question's wait ends at 4 s
    h.seconds(2.5);
    EXPECT_TRUE(button->armed());
    button->onTap();
    EXPECT_FALSE(store.hasKey("LastPlayed"));
}
