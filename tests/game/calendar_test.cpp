// The calendar the daily board counts its days by: day numbers across leap days, centuries and eras,
// dates that exist and dates that do not.
#include "game/calendar.h"

#include <gtest/gtest.h>

namespace {

using game::Date;

// Dates before 1970 count down from zero, so 1969-12-31 is -1. For 1972-02-29, two years of 365
// days give 730, January adds 31 and the 28 days before the 29th bring it to 789.
TEST(Calendar, DayNumbersCountFromTheFirstOfJanuary1970) {
    struct Case {
        Date date;
        long long number;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},     {{1970, 1, 2}, 1},      {{1969, 12, 31}, -1},    {{1972, 2, 29}, 789},
        {{1972, 3, 1}, 790},   {{2000, 2, 29}, 11016}, {{2000, 3, 1}, 11017},   {{2024, 2, 29}, 19782},
        {{2100, 3, 1}, 47541}, {{1900, 3, 1}, -25508}, {{1600, 1, 1}, -135140}, {{9999, 12, 31}, 2932896},
    };
    for (const Case& c : cases) EXPECT_EQ(c.date.dayNumber(), c.number) << c.date.text();
}

TEST(Calendar, ConsecutiveDaysHaveConsecutiveNumbers) {
    // Every day of four centuries, each month's last day followed by the next month's first.
    Date date{1899, 1, 1};
    long long number = date.dayNumber();
    // 146097 is 400 * 365 + 97 leap days, one full Gregorian cycle, so the walk ends on the same
    // day and month 400 years on.
    for (int i = 0; i < 146097; ++i) {
        // Each fallback relies on dateOf being empty for a date that does not exist: December 32
        // fails, month 13 fails, then January 1 of the next year holds.
        std::optional<Date> next = game::dateOf(date.year, date.month, date.day + 1);
        if (!next) next = game::dateOf(date.year, date.month + 1, 1);
        if (!next) next = game::dateOf(date.year + 1, 1, 1);
        ASSERT_TRUE(next) << date.text();
        ASSERT_EQ(next->dayNumber(), number + 1) << next->text();
        date = *next;
        ++number;
    }
    EXPECT_EQ(date, (Date{2299, 1, 1}));
}

TEST(Calendar, OnlyRealDatesAreDates) {
    struct Case {
        int year, month, day;
        bool real;
    };
    // 2000 and 1900 differ because a century year is a leap year only when 400 divides it.
    const Case cases[] = {
        {2024, 2, 29, true},  {2023, 2, 29, false}, {2000, 2, 29, true}, {1900, 2, 29, false}, {2025, 4, 31, false},
        {2025, 12, 31, true}, {2025, 13, 1, false}, {2025, 0, 1, false}, {2025, 1, 0, false},  {0, 1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::dateOf(c.year, c.month, c.day).has_value(), c.real) << c.year << "-" << c.month << "-" << c.day;
}

TEST(Calendar, TheTextIsYearMonthDayWithLeadingZeros) {
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((Date{2025, 3, 4}.text()), "2025-03-04");
    EXPECT_EQ((Date{2031, 12, 25}.text()), "2031-12-25");
}

TEST(Calendar, TheSystemsTodayIsARealDate) {
    const Date today = game::systemToday();
    EXPECT_TRUE(game::dateOf(today.year, today.month, today.day)) << today.text();
    EXPECT_GE(today.year, 2024);
}

}  // namespace
