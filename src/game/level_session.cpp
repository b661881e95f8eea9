/*
 * Runs the play of one level: the phase decides what a command may do, and the moves, hint and
 * awards are kept in step with the board. Each change of position goes through positionChanged,
 * which numbers it and drops the hint, so that a late search answer can be told apart. The session
 * runs no search itself: askHint returns what to search and answerHint takes the result. In the
 * same way awaitFewestMoves holds play back until fewestMovesFound is called.
 */
#include "game/level_session.h"

#include <utility>

namespace game {

const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::droppingIn: return "dropping in";
        case Phase::playing: return "playing";
        case Phase::paused: return "paused";
        case Phase::solved: return "solved";
        case Phase::left: return "left";
    }
    return "?";
}

const char* undoOutcomeName(UndoOutcome outcome) {
    switch (outcome) {
        case UndoOutcome::undone: return "undone";
        case UndoOutcome::nothingToUndo: return "nothing to undo";
        case UndoOutcome::playNotAllowed: return "play not allowed";
        case UndoOutcome::levelEnded: return "level ended";
    }
    return "?";
}

LevelSession::LevelSession(board::Board board, board::RobotOnSpot start, LevelOrigin origin)
    : play_(std::move(board), std::move(start)), origin_(std::move(origin)) {}

void LevelSession::setPlay(board::PlayState play) {
    play_ = std::move(play);
    positionChanged(nullptr);
}

void LevelSession::awaitFewestMoves(board::BudgetRule rule) {
    budgetRule_ = rule;
    awaitingFewestMoves_ = true;
}

void LevelSession::fewestMovesFound(std::optional<int> moves) {
    if (!awaitingFewestMoves_) return;
    // Cleared before beginPlay is called below, which would otherwise only note the wish to play
    // again.
    awaitingFewestMoves_ = false;
    fewestMoves_ = moves;
    if (moves) setBudget(budgetRule_.budgetFor(*moves));
    if (playWanted_) {
        playWanted_ = false;
        beginPlay();
    }
}

// The number grows even when an undo brings an earlier position back. With a plan of 3, 5, 2, a
// move from spot 3 leaves 5, 2, and a move from another spot clears it. A null move, as undo,
// restart and setPlay pass, clears it too.
void LevelSession::positionChanged(const board::MoveResult* move) {
    ++positionNumber_;
    hint_ = {};
    // A move that keeps to the hint's solution leaves the rest of it to hint from.
    if (move && !plan_.empty() && plan_.front() == move->from) plan_.erase(plan_.begin());
    else plan_.clear();
}

board::MoveResult LevelSession::checkTap(int spot) const {
    if (tapsAct()) return play_.checkMove(spot);
    board::MoveResult refused;
    refused.outcome = isSolved() ? board::MoveOutcome::levelEnded : board::MoveOutcome::playNotAllowed;
    return refused;
}

board::MoveResult LevelSession::tap(int spot) {
    if (!tapsAct()) return checkTap(spot);
    const board::MoveResult result = play_.tryMove(spot);
    if (!result.moved()) return result;
    moves_.push_back({result.robot, result.from, result.to});
    positionChanged(&result);
    if (result.solved) {
        phase_ = Phase::solved;
        // A play helped by a hint keeps its time award, not the steps one.
        solvedWithHint_ = hintUsed_;
        const bool inSteps = play_.withinStepBudget() && !hintUsed_;
        // Joined to the awards of earlier solves in this session, which restart does not clear:
        // one play in time and a later one within the steps earn both.
        awards_ = awards_.value_or(Awards{}) | Awards{true, play_.withinTimeBudget(), inSteps};
    }
    return result;
}

// The order of the tests picks the reason given: a solved level reports that it has ended, whether
// or not it has moves. The last move is filled in even when the undo is refused.
UndoResult LevelSession::checkUndo() const {
    UndoResult result;
    if (!moves_.empty()) result.move = moves_.back();
    if (isSolved()) result.outcome = UndoOutcome::levelEnded;
    else if (!tapsAct()) result.outcome = UndoOutcome::playNotAllowed;
    else if (moves_.empty()) result.outcome = UndoOutcome::nothingToUndo;
    else result.outcome = UndoOutcome::undone;
    return result;
}

UndoResult LevelSession::undo() {
    const UndoResult result = checkUndo();
    if (!result.undone()) return result;
    // Copied because pop_back destroys the original. A move from 3 to 7 is taken back as
    // takeBack(7, 3).
    const Move last = moves_.back();
    play_.takeBack(last.to, last.from);
    moves_.pop_back();
    ++undos_;
    positionChanged(nullptr);
    return result;
}

std::optional<HintSearch> LevelSession::askHint() {
    if (!tapsAct() || hint_.state == Hint::State::searching) return std::nullopt;
    if (hint_.state == Hint::State::shown || hint_.state == Hint::State::unavailable) return std::nullopt;
    // The rest of an earlier solution still fits this position, so the hint comes from it without
    // a search.
    if (!plan_.empty()) {
        hint_ = {Hint::State::shown, plan_.front(), play_.freeSpot()};
        hintUsed_ = true;
        return std::nullopt;
    }
    hint_ = {};
    hint_.state = Hint::State::searching;
    // The hint does not count as used yet; that happens when a move is shown, so a search that is
    // dropped costs no award.
    return HintSearch{positionNumber_, play_.colorsOnSpots()};
}

void LevelSession::answerHint(std::uint64_t request, const board::SolveResult& found) {
    // Both tests are needed: a move changes the number, while leave() clears the hint but keeps
    // the number.
    if (request != positionNumber_ || hint_.state != Hint::State::searching) return;
    if (found.status == board::SolveStatus::solved && !found.path.empty()) {
        hint_ = {Hint::State::shown, found.path.front(), play_.freeSpot()};
        // The whole path is kept, with the move now shown at its front, because positionChanged
        // removes that move once it is played.
        plan_ = found.path;
        hintUsed_ = true;
        return;
    }
    hint_ = {};
    hint_.state = Hint::State::unavailable;
    // A position already solved (only a start can be) has no move to hint either.
    hint_.why = found.status == board::SolveStatus::limit ? board::SolveStatus::limit : board::SolveStatus::unsolvable;
}

void LevelSession::beginPlay() {
    if (awaitingFewestMoves_) {
        // Play waits for the budgets: it begins the moment the search has told them.
        if (phase_ == Phase::droppingIn || phase_ == Phase::paused) playWanted_ = true;
        return;
    }
    // A solved or left level does not start again from here.
    if (phase_ == Phase::droppingIn || phase_ == Phase::paused) phase_ = Phase::playing;
}

void LevelSession::pause() {
    // Fewest moves that arrive during the pause must not start play by themselves.
    playWanted_ = false;
    if (phase_ != Phase::droppingIn && phase_ != Phase::playing) return;
    // Remembers whether play had begun. A second pause returns above and so cannot overwrite this.
    tapsWhilePaused_ = phase_ == Phase::playing;
    phase_ = Phase::paused;
}

void LevelSession::restart() {
    if (phase_ == Phase::left) return;
    // Read before the phase changes, as it decides where the restart leads: to a pause in which
    // taps act, or back to dropping in.
    const bool tapsActed = tapsAct();
    play_.restart();
    moves_.clear();
    undos_ = 0;
    hintUsed_ = false;
    positionChanged(nullptr);
    playWanted_ = false;
    phase_ = tapsActed ? Phase::paused : Phase::droppingIn;
    tapsWhilePaused_ = tapsActed;
}

void LevelSession::leave() {
    // Leaving twice keeps the answer: the second time the phase is already left, and the earlier
    // value carries it on.
    solvedWhenLeft_ = solvedWhenLeft_ || phase_ == Phase::solved;
    phase_ = Phase::left;
    playWanted_ = false;
    hint_ = {};
}

void LevelSession::advance(float dt) {
    // Checked in every phase, so a bad frame time is found whether or not the clock runs.
    board::PlayState::checkFrameTime(dt);
    if (clockRuns()) play_.advanceTime(dt);
}

}  // namespace game
