// A board in play as the rules see it: which robot stands on which spot, moves, steps and time.
#pragma once

#include <cstdint>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/color_type.h"
#include "board/rules/placement.h"
#include "board/rules/play_budget.h"

namespace board {

// Robots are numbered as the level numbers its robots: robot k (1 <= k < spotCount()) was made for
// spot k of the sorted board and has that spot's colour. Spot 0 is the NONE spot, so there is no
// robot 0 (the level keeps a placeholder in that robot). kNoRobot stands on the free spot.

enum class MoveOutcome {
    moved,           // the robot went into the free spot
    playNotAllowed,  // taps do not act now (before play begins, ...); the game's level session says
    levelEnded,      // the level was solved; nothing moves until a restart (the level session says)
    noSuchSpot,      // the index names no spot of this board
    noRobot,         // the spot is the free one
    notNextToFree,   // the spot does not list the free spot (a one-way line may point the other way)
    lineClosed,      // the line at the spot's first listing of the free spot is of another colour
};

// "moved", "play not allowed", "level ended", "no such spot", "no robot", "not next to the free spot",
// "line closed".
const char* outcomeName(MoveOutcome outcome);

// Whether the robot tapped shakes its head: the move rule refused it. Taps while play is off or
// after the end are silent, as are taps on nothing.
constexpr bool refusedByMoveRule(MoveOutcome outcome) {
    return outcome == MoveOutcome::notNextToFree || outcome == MoveOutcome::lineClosed;
}

struct MoveResult {
    MoveOutcome outcome = MoveOutcome::noSuchSpot;
    int robot = kNoRobot;  // the robot on the tapped spot, once play is on and the spot exists
    int from = -1;         // the tapped spot; after a move the free one
    int to = -1;           // after a move: the spot the robot went to (the free spot before)
    bool solved = false;   // this move put the last robot home

    bool moved() const { return outcome == MoveOutcome::moved; }
};

class PlayState {
public:
    // The board in the level's sorted order (spot 0 the only NONE spot, colours 0..7) and the start
    // as robot per spot (every robot once, one spot free). Throws std::invalid_argument otherwise.
    // No steps or time are used and the budget is empty. Whether a tap may act at all (before play
    // begins, after the level is solved) is the game's to decide; the rules take every tap.
    PlayState(Board board, RobotOnSpot start);

    const Board& board() const { return board_; }
    int spotCount() const { return board_.size(); }
    bool isSpot(int spot) const { return board_.isSpot(spot); }
    bool isRobot(int robot) const { return robot >= 1 && robot < spotCount(); }

    // The position.
    int freeSpot() const { return freeSpot_; }
    int robotOn(int spot) const;         // kNoRobot for the free spot or no spot
    int spotOf(int robot) const;         // -1 for no robot
    ColorType colorOf(int robot) const;  // NONE for no robot
    bool isHome(int robot) const;        // stands on a spot of its colour (it looks happy)
    const RobotOnSpot& position() const { return position_; }
    const RobotOnSpot& startPosition() const { return start_; }
    // The position as board::solve reads it: the colour on each spot, 0 on the free one.
    std::vector<std::int32_t> colorsOnSpots() const;

    // Every robot on a spot of its colour, so the NONE spot is the free one: the position the solver
    // searches for. A start can already be solved; a level is still solved only by a move.
    bool isSolved() const;

    // What a tap on the robot at `spot` would do now, without doing it. The decision is the move
    // rule canMoveToFree; the other outcomes only say why not.
    MoveResult checkMove(int spot) const;
    // The tap: checkMove, and when the rule allows it the robot moves and a step is counted; the
    // result says whether the move solved the board.
    MoveResult tryMove(int spot);

    // The budgets; setting them fills what is left from what is used so far.
    void setBudget(PlayBudget budget);
    const PlayBudget& budget() const { return budget_; }

    int stepsUsed() const { return stepsUsed_; }
    int stepsLeft() const { return budget_.steps - stepsUsed_; }  // negative past the budget

    // The level clock: the caller advances it by each frame's time while the clock runs. Throws
    // std::invalid_argument, changing nothing, for a negative or non-finite dt.
    void advanceTime(float dt);
    // The same check on its own.
    static void checkFrameTime(float dt);
    float timeUsed() const { return timeUsed_; }
    // Counted down frame by frame from the budget, as the counters have always shown it (a
    // difference budget - timeUsed() rounds differently and would show another second on some
    // frames); negative past the budget.
    float timeLeft() const { return timeLeft_; }

    // The award tests at the end: within the budget, or exactly at it.
    bool withinStepBudget() const { return stepsLeft() >= 0; }
    bool withinTimeBudget() const { return timeLeft_ >= 0; }

    // Back to the start position with the whole budget and nothing used.
    void restart();

private:
    Board board_;
    RobotOnSpot start_;
    RobotOnSpot position_;
    std::vector<int> spotOfRobot_;  // index: robot; entry 0 unused
    int freeSpot_ = -1;
    PlayBudget budget_;
    int stepsUsed_ = 0;
    float timeUsed_ = 0;
    float timeLeft_ = 0;
};

}  // namespace board
