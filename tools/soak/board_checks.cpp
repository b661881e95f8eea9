/*
 * Compares a level's spots, robots and move state with each other, then with what the previous
 * call saw. One walk over the spots counts the free ones and collects the robots met, and that set
 * then shows which robots stand nowhere. The step checks need two calls in a row on the same level
 * and start position, so the checker keeps a copy of the last state and should be called after
 * each frame.
 */
#include "board_checks.h"

#include <set>

#include "board/level.h"
#include "board/robot.h"
#include "board/spot.h"

namespace soak {

std::vector<std::string> BoardChecks::check(const moonshift::Level* level) {
    std::vector<std::string> faults;
    const board::PlayState* play = level ? level->play() : nullptr;
    if (!play) {
        // Forgetting the level here keeps the next one from being compared with old steps, even if
        // it is created at the same address.
        last_ = nullptr;
        return faults;
    }

    int free = 0;
    std::set<const moonshift::Robot*> placed;
    for (const auto& spot : level->spots) {
        if (!spot) {
            faults.push_back("a spot of the level is gone");
            continue;
        }
        const moonshift::Robot* robot = spot->robot();
        if (!robot) {
            ++free;
            continue;
        }
        // insert reports false when the robot was already met on an earlier spot.
        if (!placed.insert(robot).second)
            faults.push_back("robot " + std::to_string(robot->number()) + " on two spots");
        if (robot->spot() != spot.get())
            faults.push_back("robot " + std::to_string(robot->number()) + " and spot " + std::to_string(spot->index) +
                             " disagree");
    }
    if (free != 1) faults.push_back(std::to_string(free) + " free spots instead of one");
    // The first entry of the robots is the free spot's placeholder, never on the board.
    const auto& robots = level->robots();
    for (std::size_t k = 1; k < robots.size(); ++k)
        if (!robots[k] || !placed.count(robots[k].get()))
            faults.push_back("robot " + std::to_string(k) + " on no spot");

    if (level->currentSteps() != play->stepsLeft()) faults.push_back("the step counter is out of step with the moves");
    const int steps = play->stepsUsed();
    // A new level or a new start position makes the stored steps meaningless, so that call only
    // stores.
    if (last_ == level && lastStart_ == play->startPosition()) {
        const bool moved = play->position() != lastPosition_;
        if (steps > lastSteps_ && !moved) faults.push_back("a step was counted without a move");
        if (steps == lastSteps_ && moved) faults.push_back("a move was made without a step counted");
        // Only a restart may lower the count: from 5 to 0 at the start position passes, from 5 to
        // 4 is a fault.
        if (steps < lastSteps_ && (steps != 0 || play->position() != play->startPosition()))
            faults.push_back("the step count fell without a restart");
    }
    last_ = level;
    lastStart_ = play->startPosition();
    lastPosition_ = play->position();
    lastSteps_ = steps;
    return faults;
}

}  // namespace soak
