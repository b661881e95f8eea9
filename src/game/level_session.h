// One level in play, as the game keeps it: who stands where, the clock and the budgets, the phase,
// the awards it earned, the moves made and taken back, and the hints shown. The scene shows it and
// sends it taps; nothing else holds any of these facts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/placement.h"
#include "board/rules/play_budget.h"
#include "board/rules/play_state.h"
#include "board/rules/solve.h"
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

enum class UndoOutcome {
    undone,          // the last move was taken back
    nothingToUndo,   // no move since the start or the last restart
    playNotAllowed,  // taps do not act now (before play begins)
    levelEnded,      // the level was solved
};
const char* undoOutcomeName(UndoOutcome outcome);  // "undone", "nothing to undo", ...

struct UndoResult {
    UndoOutcome outcome = UndoOutcome::nothingToUndo;
    // The move taken back (its robot went from move.to back to move.from); the last move made when
    // the undo was refused, if there is one, so the view can shake its robot.
    std::optional<Move> move;
    bool undone() const { return outcome == UndoOutcome::undone; }
};

// What the player is shown of a hint: the robot of the next move of a shortest solution from the
// position on the board, or why there is none.
struct Hint {
    enum class State {
        none,         // nothing asked since the position changed
        searching,    // asked; the search runs
        shown,        // the robot on `spot` moves next, into the free spot `to`
        unavailable,  // no solution from here (`why`: unsolvable, or past the search's limit)
    };
    State state = State::none;
    int spot = -1;
    int to = -1;
    board::SolveStatus why = board::SolveStatus::unsolvable;
};

// The search a hint needs: the position (a colour per spot) to search from, numbered so that an
// answer for a position since left is known as stale.
struct HintSearch {
    std::uint64_t request = 0;
    std::vector<std::int32_t> position;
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
    // (an unsolvable board, or one past the search's limit) or has not told yet.
    void setFewestMoves(std::optional<int> moves) { fewestMoves_ = moves; }
    std::optional<int> fewestMoves() const { return fewestMoves_; }
    // The fewest moves are being searched for: play waits (a beginPlay meanwhile begins play when
    // they are found), and then the budgets follow from them by `rule`.
    void awaitFewestMoves(board::BudgetRule rule);
    bool awaitingFewestMoves() const { return awaitingFewestMoves_; }
    // The search's answer: the budgets when it found the fewest moves; none when it did not (the
    // level is then played without them, as an unsolvable one).
    void fewestMovesFound(std::optional<int> moves);
    // The most positions a search of this level may keep (the level's own limit): its start's and
    // its hints'.
    void setSearchLimit(std::size_t limit) { searchLimit_ = limit; }
    std::size_t searchLimit() const { return searchLimit_; }
    void setBudget(board::PlayBudget budget) { play_.setBudget(budget); }
    // The position, steps and time to take in place of the session's (a test's start, a replayed
    // play); the phase, awards and moves stay as they are.
    void setPlay(board::PlayState play);

    // A tap on the robot at `spot`. Only while playing does it reach the move rule; otherwise it is
    // "play not allowed" (or "level ended" once solved), and nothing changes. The move that brings
    // the last robot home solves the level and earns its awards at once.
    board::MoveResult tap(int spot);
    // What a tap would do now, without doing it.
    board::MoveResult checkTap(int spot) const;

    // Takes the last move back, while taps act: its robot goes back to the spot it came from (also
    // against a one-way line), a step is counted, and the move leaves the history. As many moves
    // back as were made. Refused (nothing changes) before play, after the solve, and with no move.
    UndoResult undo();
    // Whether an undo would be taken now, without taking it.
    UndoResult checkUndo() const;

    // The player asks for a hint. While taps act: shown at once when the player kept to the moves
    // of the hint before (the rest of that solution is kept), otherwise the search to run, which
    // the game answers through answerHint. Nothing to search when refused or already searching.
    std::optional<HintSearch> askHint();
    // The search's answer for `request`; one for a position since left changes nothing.
    void answerHint(std::uint64_t request, const board::SolveResult& found);
    const Hint& hint() const { return hint_; }
    // A hint's move was shown during this play (since the start or the last restart): its solve
    // earns no steps award.
    bool hintUsed() const { return hintUsed_; }
    // The solve that set the awards was helped by a hint: why the steps award is missing.
    bool solvedWithHint() const { return solvedWithHint_; }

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
    // Every move since the start or the last restart that was not taken back, oldest first.
    const std::vector<Move>& moves() const { return moves_; }
    // Moves taken back since the start or the last restart.
    int undos() const { return undos_; }

private:
    // The position changed: a hint shown or searched for is over.
    void positionChanged(const board::MoveResult* move);

    board::PlayState play_;
    LevelOrigin origin_;
    Phase phase_ = Phase::droppingIn;
    bool tapsWhilePaused_ = false;
    bool clockHeld_ = false;
    bool solvedWhenLeft_ = false;
    std::optional<int> fewestMoves_;
    std::optional<Awards> awards_;
    std::vector<Move> moves_;
    int undos_ = 0;
    bool awaitingFewestMoves_ = false;
    bool playWanted_ = false;  // beginPlay came while the fewest moves were searched for
    board::BudgetRule budgetRule_;
    std::size_t searchLimit_ = board::kDefaultStateLimit;
    std::uint64_t positionNumber_ = 0;  // counts changes of the position
    Hint hint_;
    std::vector<int> plan_;  // the rest of the last hint's solution, while the player keeps to it
    bool hintUsed_ = false;
    bool solvedWithHint_ = false;
};

}  // namespace game
