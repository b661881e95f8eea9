// What must hold of a level on screen in every frame: one free spot, each robot on one spot and
// that spot holding it, and the move counter in step with the moves made.
#pragma once

#include <string>
#include <vector>

#include "board/rules/placement.h"

namespace moonshift {
class Level;
}

namespace soak {

class BoardChecks {
public:
    // Checks the level (null: none on screen); gives the faults found, empty when all holds.
    std::vector<std::string> check(const moonshift::Level* level);

private:
    const moonshift::Level* last_ = nullptr;
    board::RobotOnSpot lastStart_, lastPosition_;
    int lastSteps_ = 0;
};

}  // namespace soak
