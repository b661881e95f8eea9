#include "game/calendar.h"

#include <cstdio>
#include <ctime>

namespace game {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string Date::text() const {
    char written[32];
    std::snprintf(written, sizeof written, "%04d-%02d-%02d", year, month, day);
    return written;
}

long long Date::dayNumber() const {
    // Counted in eras of 400 years from 1 March, so that the leap day ends its year.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::optional<Date> dateOf(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return std::nullopt;
    return Date{year, month, day};
}

Date systemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The standard's localtime shares its result; the game asks from one thread only.
    if (const std::tm* shown = std::localtime(&now)) local = *shown;
    const std::optional<Date> date = dateOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date.value_or(Date{});
}

}  // namespace game
