// What a level takes from the place it was started from: its level button, or a mode of play.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/template_ref.h"

namespace moonshift {

// Which counters a level shows.
enum class CounterType { None = 0, Both = 1, TimeAndScore = 2, StepsAndScore = 3 };
// Their names in scene data, in the order of the values.
inline const std::vector<std::string>& counterTypeNames() {
    static const std::vector<std::string> names = {"None", "Both", "TimeAndScore", "StepsAndScore"};
    return names;
}

// A level button's parameters (the LevelButton hands these over; the --level play mode fills them itself).
struct LevelParameters {
    std::string customLevelName;
    bool randomize = false;
    float timeFactor = 2.0f;  // seconds allowed per required step
    int stepsFactor = 0;      // steps allowed beyond the fewest
    bool dropRobots = false;
    bool showAwards = true;
    CounterType counterType = CounterType::Both;
    engine::TemplateRef planetPrefab;  // the level's planet picture; none is fine
    int levelNumber = 0;               // keys the level's saved record
};

// A mode's parameters (ModeSelect hands these over).
struct ModeParameters {
    engine::TemplateRef questionMark;  // the picture shown in place of a planet
    bool randomMode = false;           // the random mode proper: awards are shown
    CounterType counterType = CounterType::Both;
};

}  // namespace moonshift
