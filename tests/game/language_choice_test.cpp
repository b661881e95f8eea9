// The language choice: restored from the store by its place in the list, stepped, never stored from
// the command line; right to left by the language, not by its place.
#include "game/language_choice.h"

#include <gtest/gtest.h>

#include "game/saved_keys.h"

namespace {

using game::LanguageChoice;
using game::MemoryProgressStore;

// The tests rely on this order: the stored number is a place in this list, and Arabic at place 2
// is its only language written right to left.
const std::vector<std::string> kFive = {"en", "de", "ar", "ja", "pt-BR"};

TEST(LanguageChoice, RestoreFromWhatIsStored) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int chosen;
        std::optional<int> storedAfter;
    };
    // Only a store with no choice is written to. A place outside the list is treated as 0 but
    // stays stored as it was, so 42 is still 42 after the restore.
    const Case cases[] = {
        {"a first start stores the first", std::nullopt, 0, 0},
        {"a stored place", 3, 3, 3},
        {"past the list counts as the first", 42, 0, 42},
        {"below the list counts as the first", -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryProgressStore store;
        if (c.stored) store.setNumber(game::saved::kLanguage, *c.stored);
        LanguageChoice choice(store, kFive);
        EXPECT_EQ(choice.restore(), c.chosen);
        EXPECT_EQ(store.number(game::saved::kLanguage), c.storedAfter);
    }
}

TEST(LanguageChoice, NextWrapsAndIsStoredTheCommandLinesChoiceIsNot) {
    MemoryProgressStore store;
    LanguageChoice choice(store, kFive);
    EXPECT_EQ(choice.use(4), 4);
    EXPECT_FALSE(store.number(game::saved::kLanguage));
    // Place 4 is the last of five, so the step wraps to 0. This is also the first write, as use(4)
    // changed the choice without storing it.
    EXPECT_EQ(choice.next(), 0);
    EXPECT_EQ(store.number(game::saved::kLanguage), 0);
    EXPECT_EQ(choice.next(), 1);
    EXPECT_EQ(choice.current(), "de");
    // A place outside the list falls back to the first here too.
    EXPECT_EQ(choice.use(17), 0);
}

TEST(LanguageChoice, RightToLeftFollowsTheLanguageNotItsPlace) {
    MemoryProgressStore store;
    LanguageChoice choice(store, kFive);
    EXPECT_TRUE(choice.isRightToLeft(2));
    EXPECT_FALSE(choice.isRightToLeft(4));
    // Place 7 is past the end and counts as left to right.
    EXPECT_FALSE(choice.isRightToLeft(7));
    // Asked by its code, a language need not be in the list.
    EXPECT_TRUE(LanguageChoice::isRightToLeft("he"));
    EXPECT_FALSE(LanguageChoice::isRightToLeft("zh-Hans"));
    EXPECT_EQ(choice.indexOf("ja"), 3);
    EXPECT_EQ(choice.indexOf("ru"), -1);
}

}  // namespace
