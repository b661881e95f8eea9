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

LevelSession::LevelSession(board::Board board, board::RobotOnSpot start, LevelOrigin origin)
    : play_(std::move(board), std::move(start)), origin_(origin) {}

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
    if (result.solved) {
        phase_ = Phase::solved;
        awards_ = awards_.value_or(Awards{}) | Awards{true, play_.withinTimeBudget(), play_.withinStepBudget()};
    }
    return result;
}

void LevelSession::beginPlay() {
    if (phase_ == Phase::droppingIn || phase_ == Phase::paused) phase_ = Phase::playing;
}

void LevelSession::pause() {
    if (phase_ != Phase::droppingIn && phase_ != Phase::playing) return;
    tapsWhilePaused_ = phase_ == Phase::playing;
    phase_ = Phase::paused;
}

void LevelSession::restart() {
    if (phase_ == Phase::left) return;
    const bool tapsActed = tapsAct();
    play_.restart();
    moves_.clear();
    phase_ = tapsActed ? Phase::paused : Phase::droppingIn;
    tapsWhilePaused_ = tapsActed;
}

void LevelSession::leave() {
    solvedWhenLeft_ = solvedWhenLeft_ || phase_ == Phase::solved;
    phase_ = Phase::left;
}

void LevelSession::advance(float dt) {
    // Checked in every phase, so a bad frame time is found whether or not the clock runs.
    board::PlayState::checkFrameTime(dt);
    if (clockRuns()) play_.advanceTime(dt);
}

}  // namespace game
