// What the store holds: the keys the game writes and the three-character level record, as a player's
// saved files have always held them.
#include <gtest/gtest.h>

#include <optional>

#include "game/calendar.h"
#include "game/level_record.h"
#include "game/saved_keys.h"

namespace {

using game::Awards;

TEST(SavedForm, LevelKeysAreTheLevelNumberInPlainDecimal) {
    EXPECT_EQ(game::saved::levelKey(0), "lA0");
    EXPECT_EQ(game::saved::levelKey(7), "lA7");
    EXPECT_EQ(game::saved::levelKey(12), "lA12");
    EXPECT_EQ(game::saved::levelKey(105), "lA105");
}

// Padding keeps the parts at fixed widths: year 987 is written 0987 and day 2 is written 02.
TEST(SavedForm, DailyKeysAreTheDateAsYearMonthDay) {
    EXPECT_EQ(game::saved::dailyKey(game::Date{2025, 3, 14}.text()), "Daily2025-03-14");
    EXPECT_EQ(game::saved::dailyKey(game::Date{987, 11, 2}.text()), "Daily0987-11-02");
}

// The reverse of levelKey, and strict about it. Reading "lA07" as 7 would give one level two keys,
// since levelKey(7) writes "lA7". Eleven digits do not fit an int of 32 bits, and the answer is
// then no level, not a wrapped number.
TEST(SavedForm, AKeyNamesALevelOnlyAsLevelKeyWritesIt) {
    struct Case {
        const char* key;
        std::optional<int> level;
    };
    const Case cases[] = {
        {"lA0", 0},
        {"lA7", 7},
        {"lA105", 105},
        {"lA", std::nullopt},
        {"lA07", std::nullopt},
        {"lA-1", std::nullopt},
        {"lA7x", std::nullopt},
        {"LastPlayed", std::nullopt},
        {"la7", std::nullopt},
        {"lA99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(game::saved::levelOfKey(c.key), c.level);
    }
}

// Keeps the first unbroken run of 0s and 1s, three at most. In "x01y1" the x is skipped, 01 is
// taken and the y ends the run, so the last 1 is lost.
TEST(SavedForm, ADamagedRecordKeepsItsFirstDigits) {
    struct Case {
        const char* found;
        const char* kept;
    };
    const Case cases[] = {
        {"111", "111"},  // the bare value, its kind lost
        {"i:1x", "1"},  {"s:110", "110"}, {"10", "10"}, {"1111", "111"}, {"yes", ""}, {"", ""}, {"x01y1", "01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        EXPECT_EQ(game::salvagedRecord(c.found), c.kept);
    }
}

// Awards are read by position, not by searching for digits: in "1x1" the third character still
// counts as the steps award. In "0111" the first three characters give 011 and the fourth is
// ignored. Well formed means exactly three characters, each 0 or 1.
TEST(SavedForm, ARecordHoldsTheAwardsWhoseDigitIsOne) {
    struct Case {
        const char* record;
        Awards awards;
        bool wellFormed;
    };
    const Case cases[] = {
        {"000", {false, false, false}, true},
        {"100", {true, false, false}, true},
        {"110", {true, true, false}, true},
        {"101", {true, false, true}, true},
        {"111", {true, true, true}, true},
        // Other characters, and a record cut short or too long, hold what their digits say.
        {"1x1", {true, false, true}, false},
        {"1", {true, false, false}, false},
        {"", {false, false, false}, false},
        {"0111", {false, true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(game::awardsOf(c.record), c.awards);
        EXPECT_EQ(game::isWellFormedRecord(c.record), c.wellFormed);
    }
}

// The first digit does not depend on the solved flag, so this function cannot write the "000" of a
// level that is unlocked but unfinished.
TEST(SavedForm, AFinishedRecordIsOneThenTheTimeDigitThenTheStepsDigit) {
    EXPECT_EQ(game::recordText({true, false, false}), "100");
    EXPECT_EQ(game::recordText({true, true, false}), "110");
    EXPECT_EQ(game::recordText({true, false, true}), "101");
    EXPECT_EQ(game::recordText({true, true, true}), "111");
    EXPECT_EQ(game::recordText({false, true, false}), "110");  // a written record is always finished
}

}  // namespace
