// What a level view asks of the screen around it: counters, the awards panel, the camera's shakes,
// the in-level menu and the level's name. Handed to the level when it is spawned. What a level earns
// is the game's to keep (game::Game); none of it passes through here.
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

    // Shows exactly these counters in this colour (whatever another level showed is hidden first).
    virtual void showCounters(CounterType counters, engine::Color color) = 0;
    virtual void hideCounters() = 0;
    virtual bool countersShown() const = 0;  // the pair or a stand-alone counter is on screen

    // The awards panel of a solved level plays its show; removeAwards takes a panel away again.
    virtual void showAwards(bool timeAward, bool stepsAward) = 0;
    virtual void removeAwards() = 0;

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
