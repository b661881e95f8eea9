// Where a level in play came from, which decides what solving it earns.
#pragma once

#include <optional>
#include <string>

#include "game/calendar.h"

namespace game {

struct LevelOrigin {
    enum class Kind {
        starMap,   // a planet of the star map: its record is saved under its number
        tutorial,  // a level of the intro's chain: saved under its number too (the chain shares 0)
        mode,      // a level of the random mode: it scores, nothing is saved for the level
        daily,     // today's board: its record is saved under its date
        shared,    // a board opened by its code: nothing is kept
        free,      // a level played on its own (the level tool's window, a test): nothing is kept
    };
    Kind kind = Kind::free;
    int levelNumber = -1;     // the star map's number; -1 for a level of no planet
    std::string boardCode;    // the code of a generated board; empty for a designed level
    std::optional<Date> day;  // the date of a daily board

    bool savesRecord() const { return (kind == Kind::starMap || kind == Kind::tutorial) && levelNumber >= 0; }
    bool generated() const { return !boardCode.empty(); }
    static LevelOrigin planet(int number) { return {Kind::starMap, number, {}, {}}; }
    static LevelOrigin tutorialLevel(int number) { return {Kind::tutorial, number, {}, {}}; }
    static LevelOrigin modeLevel(std::string code = {}) { return {Kind::mode, -1, std::move(code), {}}; }
    static LevelOrigin dailyBoard(const Date& date, std::string code) {
        return {Kind::daily, -1, std::move(code), date};
    }
    static LevelOrigin sharedBoard(std::string code) { return {Kind::shared, -1, std::move(code), {}}; }
};

}  // namespace game
