// One level in play, as the game keeps it: who stands where, the clock and the budgets, the phase,
// the awards it earned and the moves made. The scene shows it and sends it taps; nothing else holds
// any of these facts.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/placement.h"
#include "board/rules/play_budget.h"
#include "board/rules/play_state.h"
#include "game/awards.h"
#include "game/level_origin.h"

namespace game {

enum class Phase {
    droppingIn,  // the board is being shown: no clock, no taps
    playing,     // the clock runs and taps act
    paused,      // the clock is held (the menu); robots still move if play had begun, since the menu
                 // covers the board while it is open and a tap as it closes should not be lost
    solved,      // the last robot came home; the awards are earned
    left,        // the player has gone; nothing changes any more
};
const char* phaseName(Phase phase);  // "dropping in", "playing", ...

// One move made: robot number `robot` went from spot `from` into the free spot `to`.
struct Move {
    int robot = board::kNoRobot;
    int from = -1;
    int to = -1;
    friend bool operator==(const Move&, const Move&) = default;
};

class LevelSession {
public:
    // The board in the level's sorted order and its start (see board::PlayState, which throws
    // std::invalid_argument for a board or start it cannot play). The session begins dropping in,
    // with an empty budget until setBudget.
    LevelSession(board::Board board, board::RobotOnSpot start, LevelOrigin origin);

    const board::PlayState& play() const { return play_; }
    Phase phase() const { return phase_; }
    const LevelOrigin& origin() const { return origin_; }

    // The fewest moves from the start, as the solver found them; nullopt when it could not tell
    // (an unsolvable board, or one past the search's limit).
    void setFewestMoves(std::optional<int> moves) { fewestMoves_ = moves; }
    std::optional<int> fewestMoves() const { return fewestMoves_; }
    void setBudget(board::PlayBudget budget) { play_.setBudget(budget); }
    // The position, steps and time to take in place of the session's (a test's start, a replayed
    // play); the phase, awards and moves stay as they are.
    void setPlay(board::PlayState play) { play_ = std::move(play); }

    // A tap on the robot at `spot`. Only while playing does it reach the move rule; otherwise it is
    // "play not allowed" (or "level ended" once solved), and nothing changes. The move that brings
    // the last robot home solves the level and earns its awards at once.
    board::MoveResult tap(int spot);
    // What a tap would do now, without doing it.
    board::MoveResult checkTap(int spot) const;

    // The board has settled (or the menu closed): the clock runs and taps act. Ignored once solved
    // or left.
    void beginPlay();
    // The menu: the clock stops until beginPlay. Taps go on acting if play had begun.
    void pause();
    // The start again with the whole budget and nothing used, and no moves; the clock waits for
    // beginPlay. The awards earned so far stay, and count again at the next solve. Taps keep acting
    // if they did (a restart from the menu), and wait for beginPlay after a solved level. Ignored
    // once left.
    void restart();
    // Whether a tap reaches the move rule now.
    bool tapsAct() const { return phase_ == Phase::playing || (phase_ == Phase::paused && tapsWhilePaused_); }
    // The player has gone (to another screen, or the game was closed).
    void leave();

    // The frame's time: the clock runs only while playing and not held. Throws
    // std::invalid_argument for a negative or non-finite dt, changing nothing.
    void advance(float dt);
    bool clockRuns() const { return phase_ == Phase::playing && !clockHeld_; }
    // A text the player is still reading holds the clock: taps act as the phase says, only the time
    // stands still. A restart keeps the hold as it is.
    void holdClock(bool held) { clockHeld_ = held; }
    bool clockHeld() const { return clockHeld_; }

    bool isSolved() const { return phase_ == Phase::solved || (phase_ == Phase::left && solvedWhenLeft_); }
    // Set the moment the level is solved: completion always, time and steps within their budgets,
    // and whatever an earlier solve of this session earned.
    const std::optional<Awards>& awards() const { return awards_; }
    // Every move since the start or the last restart, oldest first.
    const std::vector<Move>& moves() const { return moves_; }

private:
    board::PlayState play_;
    LevelOrigin origin_;
    Phase phase_ = Phase::droppingIn;
    bool tapsWhilePaused_ = false;
    bool clockHeld_ = false;
    bool solvedWhenLeft_ = false;
    std::optional<int> fewestMoves_;
    std::optional<Awards> awards_;
    std::vector<Move> moves_;
};

}  // namespace game
