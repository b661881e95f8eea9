// The level's starting position: the fixed layout or the random shuffle, through the rules.
#include <string>

#include "board/level.h"
#include "board/level_builder.h"
#include "board/robot.h"
#include "board/rules/placement.h"
#include "board/rules/shuffle.h"
#include "board/spot.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace moonshift {

void LevelBuilder::arrangeRobots() {
    const std::vector<std::int32_t>& startLayout = level_.startLayout;
    const board::StartPlacement start =
        board::arrangeRobots(level_.board_, startLayout, level_.randomize, engine::random());
    if (!start.fromStartLayout) {
        applyPlacement(start.robotOnSpot);
        return;
    }
    // The fixed layout: entry 0 names the free spot, entry k the spot of the robot in robot k.
    const std::size_t spots = level_.spots.size();
    board::RobotOnSpot position(spots, board::kNoRobot);
    for (std::size_t k = 1; k < spots && k < startLayout.size(); ++k)
        position[static_cast<std::size_t>(startLayout[k])] = static_cast<int>(k);
    applyPlacement(position);
}

void LevelBuilder::applyPlacement(const board::RobotOnSpot& robotOnSpot) {
    level_.start_ = robotOnSpot;
    for (std::size_t s = 0; s < robotOnSpot.size() && s < level_.spots.size(); ++s) {
        const int k = robotOnSpot[s];
        if (k < 1 || static_cast<std::size_t>(k) >= level_.robots_.size()) continue;
        Robot* robot = level_.robots_[static_cast<std::size_t>(k)].get();
        Spot* spot = level_.spots[s].get();
        if (robot && spot) robot->placeOn(*spot);
    }
}

}  // namespace moonshift
