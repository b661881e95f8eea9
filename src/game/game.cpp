#include "game/game.h"

#include <utility>

namespace game {

Game::Game(ProgressStore& store, std::vector<std::string> languages, Log log)
    : log_(std::move(log)), progress_(store, log_), language_(store, std::move(languages)) {}

void Game::log(const std::string& line) const {
    if (log_) log_(line);
}

std::shared_ptr<LevelSession> Game::startLevel(LevelSetup setup) {
    auto made = std::make_shared<LevelSession>(std::move(setup.board), std::move(setup.start), setup.origin);
    made->setFewestMoves(setup.fewestMoves);
    made->setBudget(setup.budget);
    if (level_) level_->leave();
    level_ = made;
    scored_ = false;
    return made;
}

board::MoveResult Game::tap(int spot) {
    if (!level_) {
        board::MoveResult none;
        none.outcome = board::MoveOutcome::playNotAllowed;
        return none;
    }
    const board::MoveResult result = level_->tap(spot);
    if (result.solved) levelSolved();
    return result;
}

void Game::levelSolved() {
    const LevelSession& session = *level_;
    const Awards earned = session.awards().value_or(Awards{true, false, false});
    // This play's budgets, whatever an earlier solve of the session earned.
    if (session.play().withinTimeBudget()) log("timeSuccess true");
    if (session.play().withinStepBudget()) log("stepsSuccess true");
    SolvedChange change;
    const LevelOrigin& origin = session.origin();
    if (origin.savesRecord()) {
        change = progress_.levelSolved(origin.levelNumber, earned);
    } else if (origin.kind == LevelOrigin::Kind::daily && origin.day) {
        change.before = progress_.dailyAwards(*origin.day).value_or(Awards{});
        change.after = progress_.dailySolved(*origin.day, earned);
        change.saved = !progress_.lastWriteFailed();
    } else {
        change.after = earned;
        change.saved = true;
        if (origin.kind == LevelOrigin::Kind::mode && !scored_) {
            scored_ = true;
            progress_.addRandomScore(Progress::randomScore(session.fewestMoves().value_or(0), earned));
        }
    }
    checkWrites();
    solved(session, change);
}

void Game::checkWrites() {
    if (!progress_.lastWriteFailed()) {
        toldWriteFailed_ = false;
        return;
    }
    if (toldWriteFailed_) return;
    toldWriteFailed_ = true;
    log("the store did not keep the last change; it is written again at the next one");
    writeFailed();
}

std::optional<board::BoardRequest> Game::dailyBoard(const Date& date) const {
    for (int attempt = 0; attempt < kDailyBoardAttempts; ++attempt) {
        const board::BoardRequest request = dailyBoardRequest(date, attempt);
        const board::GenerationResult* made = boards_.made(request);
        if (!made || made->ok()) return request;
    }
    return std::nullopt;
}

void Game::beginPlay() {
    if (level_) level_->beginPlay();
}

void Game::pause() {
    if (level_) level_->pause();
}

void Game::restartLevel() {
    if (level_) level_->restart();
}

void Game::leaveLevel() {
    if (level_) level_->leave();
}

void Game::advance(float dt) {
    if (level_) level_->advance(dt);
}

void Game::quit() { leaveLevel(); }

void Game::eraseAll() {
    progress_.eraseAll();
    checkWrites();
}

}  // namespace game
