// The level's starting position: the fixed layout or the random shuffle, through the rules.
#include <stdexcept>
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
    try {
        level_.play_.emplace(level_.board_, robotOnSpot);
    } catch (const std::invalid_argument& fault) {
        // Scene data the level loader would have refused: the level stands, but nothing moves.
        engine::log(std::string("the level cannot be played: ") + fault.what());
        level_.play_.reset();
        return;
    }
    for (std::size_t k = 1; k < level_.robots_.size(); ++k) {
        Robot* robot = level_.robots_[k].get();
        Spot* spot = level_.spotOf(static_cast<int>(k));
        if (robot && spot) robot->placeOn(*spot);
    }
}

}  // namespace moonshift
