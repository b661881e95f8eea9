// What a level asks of the game around it: taps on or off, counters, the awards panel, the save,
// the camera's shakes and the in-level menu. Handed to the level when it is spawned.
#pragma once

#include <string>

#include "board/level_parameters.h"
#include "engine/math/vec.h"
#include "engine/time/routine.h"

namespace engine {
class Object;
}

namespace moonshift {

class LevelHost {
public:
    virtual ~LevelHost() = default;

    // Whether taps on robots act; only the level turns it on and off.
    virtual void setCanPlay(bool allowed) = 0;
    virtual bool canPlay() const = 0;

    // Shows exactly these counters in this colour (whatever another level showed is hidden first).
    virtual void showCounters(CounterType counters, engine::Color color) = 0;
    virtual void hideCounters() = 0;
    virtual bool countersShown() const = 0;  // the pair or a stand-alone counter is on screen

    // The awards panel of a solved level plays its show; removeAwards takes a panel away again.
    virtual void showAwards(bool timeAward, bool stepsAward) = 0;
    virtual void removeAwards() = 0;

    // A level was solved; levelNumber is -1 for a level of no button (nothing is saved then).
    virtual void levelSolved(int levelNumber, bool timeAward, bool stepsAward) = 0;
    // A level of a mode was solved in `fewestMoves` at best; nothing is saved for it.
    virtual void modeLevelSolved(int fewestMoves, bool timeAward, bool stepsAward) {
        (void)fewestMoves;
        (void)timeAward;
        (void)stepsAward;
    }

    // A short shake of the camera after `delay`, run by the caller as its own routine.
    virtual engine::Routine shakeCamera(float delay) = 0;

    // The in-level menu: ready for play (restart included), or only the way back at the end.
    virtual void menuForPlay() = 0;
    virtual void menuForEnd() = 0;

    // The level's name on screen, and the object whose position a level's planet picture takes
    // (null when there is none).
    virtual void showLevelName(const std::string& name) = 0;
    virtual engine::Object* planetSpot() const = 0;
};

}  // namespace moonshift
