// The days of the calendar, as the player's own clock tells them: what "today" is for the daily board.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace game {

struct Date {
    int year = 1970;
    int month = 1;  // 1 .. 12
    int day = 1;    // 1 .. the month's last

    friend bool operator==(const Date&, const Date&) = default;
    // "2025-03-14": how the store and the screen name the day.
    std::string text() const;
    // Days since 1970-01-01 (negative before it), in the proleptic Gregorian calendar.
    long long dayNumber() const;
};

// The date of a real day; nothing for the 30th of February and the like.
std::optional<Date> dateOf(int year, int month, int day);

// Today as the system's clock and time zone tell it: players on the same date, wherever they are, meet
// the same daily board.
Date systemToday();

// Where the game asks what day it is; a test hands it a day of its own.
using Today = std::function<Date()>;

}  // namespace game
