// Where a level in play came from, which decides what solving it earns.
#pragma once

namespace game {

struct LevelOrigin {
    enum class Kind {
        starMap,   // a planet of the star map: its record is saved under its number
        tutorial,  // a level of the intro's chain: saved under its number too (the chain shares 0)
        mode,      // a level of the random mode: it scores, nothing is saved for the level
        free,      // a level played on its own (the level tool's window, a test): nothing is kept
    };
    Kind kind = Kind::free;
    int levelNumber = -1;  // the star map's number; -1 for a level of no planet

    bool savesRecord() const { return (kind == Kind::starMap || kind == Kind::tutorial) && levelNumber >= 0; }
    static LevelOrigin planet(int number) { return {Kind::starMap, number}; }
    static LevelOrigin tutorialLevel(int number) { return {Kind::tutorial, number}; }
    static LevelOrigin modeLevel() { return {Kind::mode, -1}; }
};

}  // namespace game
