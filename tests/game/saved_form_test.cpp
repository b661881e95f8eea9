// What the store holds: the keys the game writes and the three-character level record, as a player's
// saved files have always held them.
#include <gtest/gtest.h>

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

TEST(SavedForm, DailyKeysAreTheDateAsYearMonthDay) {
    EXPECT_EQ(game::saved::dailyKey(game::Date{2025, 3, 14}.text()), "Daily2025-03-14");
    EXPECT_EQ(game::saved::dailyKey(game::Date{987, 11, 2}.text()), "Daily0987-11-02");
}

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

TEST(SavedForm, AFinishedRecordIsOneThenTheTimeDigitThenTheStepsDigit) {
    EXPECT_EQ(game::recordText({true, false, false}), "100");
    EXPECT_EQ(game::recordText({true, true, false}), "110");
    EXPECT_EQ(game::recordText({true, false, true}), "101");
    EXPECT_EQ(game::recordText({true, true, true}), "111");
    EXPECT_EQ(game::recordText({false, true, false}), "110");  // a written record is always finished
}

}  // namespace
