// Helpers over the robot-per-spot position.
#include "board/rules/placement.h"

#include <cstddef>

namespace board {

RobotOnSpot solvedPlacement(int spotCount) {
    // A negative count becomes an empty placement instead of a huge size after the cast. A count
    // of 4 gives {-1, 1, 2, 3}.
    RobotOnSpot robots(static_cast<std::size_t>(spotCount > 0 ? spotCount : 0));
    for (std::size_t k = 0; k < robots.size(); ++k) robots[k] = static_cast<int>(k);
    if (!robots.empty()) robots[0] = kNoRobot;
    return robots;
}

ColorType robotColor(const Board& board, int robot) {
    // Robot numbers and spot numbers share one index range, so isSpot also serves as the check on
    // the robot number.
    return board.isSpot(robot) ? board.spots[static_cast<std::size_t>(robot)].color : ColorType::NONE;
}

int freeSpotOf(const RobotOnSpot& robotOnSpot) {
    for (std::size_t b = 0; b < robotOnSpot.size(); ++b)
        if (robotOnSpot[b] == kNoRobot) return static_cast<int>(b);
    return -1;
}

bool isValidPlacement(const RobotOnSpot& robotOnSpot) {
    const std::size_t n = robotOnSpot.size();
    std::vector<bool> seen(n, false);
    int free = 0;
    for (int robot : robotOnSpot) {
        if (robot == kNoRobot) {
            ++free;
            continue;
        }
        // The range test comes first because the number then indexes seen; 0 is refused as the
        // placeholder, and a second appearance as a duplicate.
        if (robot < 1 || static_cast<std::size_t>(robot) >= n || seen[static_cast<std::size_t>(robot)]) return false;
        seen[static_cast<std::size_t>(robot)] = true;
    }
    // With one free entry, the other n - 1 hold distinct numbers from 1 to n - 1, so no robot is
    // missing. An empty placement has no free entry and fails.
    return free == 1;
}

std::vector<std::int32_t> colorsOnSpots(const Board& board, const RobotOnSpot& robotOnSpot) {
    std::vector<std::int32_t> colors(robotOnSpot.size(), 0);
    for (std::size_t b = 0; b < robotOnSpot.size(); ++b)
        colors[b] = static_cast<std::int32_t>(robotColor(board, robotOnSpot[b]));
    return colors;
}

int robotsHome(const Board& board, const RobotOnSpot& robotOnSpot) {
    int matches = 0;
    for (std::size_t b = 0; b < robotOnSpot.size() && b < board.spots.size(); ++b) {
        const int robot = robotOnSpot[b];
        // Colours are compared, not numbers, so robots of one colour may stand on each other's
        // spots and still count.
        if (robot >= 1 && robotColor(board, robot) == board.spots[b].color) ++matches;
    }
    return matches;
}

bool allHome(const Board& board, const RobotOnSpot& robotOnSpot) {
    // The 1 stands for the free spot: a board of 4 spots is solved with three robots home.
    return board.size() == robotsHome(board, robotOnSpot) + 1;
}

}  // namespace board
