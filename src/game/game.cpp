/*
 * Routes the player's commands to the level in play and carries out what follows outside it:
 * searches, saved records, scores and listeners. A tap goes to the session first; a move cancels
 * the hint search, and a solving move hands its awards to the progress before `solved` is told.
 * Searches are started here with a callback that holds the session weakly, so an answer for a
 * released session is dropped. Their tickets stay in levelSearches_ and hintSearch_ until they are
 * cancelled or frame() finds them no longer pending.
 */
#include "game/game.h"

#include <utility>

namespace game {

// Members are built in the order the class declares them, so log_ is ready before progress_ and
// settings_ are handed it; the parameter has been moved from by then.
Game::Game(ProgressStore& store, std::vector<std::string> languages, Log log, BackgroundSolver::Mode searches)
    : log_(std::move(log)),
      progress_(store, log_),
      language_(store, std::move(languages)),
      settings_(store, log_),
      solver_(std::make_unique<BackgroundSolver>(searches)) {}

void Game::setSearchMode(BackgroundSolver::Mode mode, std::size_t slicePositions) {
    // The tickets belong to the old solver, so they are cancelled there before it is replaced.
    cancelSearches();
    solver_ = std::make_unique<BackgroundSolver>(mode, slicePositions);
}

void Game::log(const std::string& line) const {
    if (log_) log_(line);
}

std::shared_ptr<LevelSession> Game::startLevel(const LevelSetup& setup, const LevelSearches& searches) {
    // Made before anything else is touched: if the session's constructor throws, the level before
    // it stays in play with its searches.
    auto made = std::make_shared<LevelSession>(setup.board, setup.start, setup.origin);
    made->setFewestMoves(setup.fewestMoves);
    made->setBudget(setup.budget);
    made->setSearchLimit(searches.limit);
    if (level_) level_->leave();
    cancelSearches();
    level_ = made;
    scored_ = false;
    if (searches.fewestMoves) searchFewestMoves(made, setup, searches);
    return made;
}

// Clears both kinds of ticket, so nothing asked for one level is still listed when another starts.
void Game::cancelSearches() {
    for (const BackgroundSolver::Ticket ticket : levelSearches_) solver_->cancel(ticket);
    levelSearches_.clear();
    cancelHintSearch();
}

void Game::searchFewestMoves(const std::shared_ptr<LevelSession>& session, const LevelSetup& setup,
                             const LevelSearches& searches) {
    // Comes before the search is asked for, because the session ignores an answer it is not
    // waiting for.
    session->awaitFewestMoves(searches.budgetRule);
    std::weak_ptr<LevelSession> of = session;
    levelSearches_.push_back(
        solver_->search(setup.board, board::colorsOnSpots(setup.board, setup.start),
                        board::SolveOptions{searches.limit, false}, [this, of](const SearchAnswer& answer) {
                            const std::shared_ptr<LevelSession> level = of.lock();
                            if (!level) return;
                            if (!answer.fault.empty()) log("Solver: " + answer.fault);
                            if (answer.result.status == board::SolveStatus::limit)
                                log("Solver: stopped at the state limit of " + std::to_string(level->searchLimit()) +
                                    " positions; the board counts as unsolvable");
                            // A search that proves the board unsolvable or stops at the limit
                            // passes on nothing, and the session then keeps the budget startLevel
                            // gave it. The session is told before the listeners, so they read the
                            // new facts from it.
                            const bool found = answer.result.status == board::SolveStatus::solved;
                            level->fewestMovesFound(found ? std::optional<int>(answer.result.minMoves) : std::nullopt);
                            fewestMovesFound(*level);
                        }));
}

UndoResult Game::undo() {
    if (!level_) return {UndoOutcome::playNotAllowed, std::nullopt};
    const UndoResult result = level_->undo();
    if (result.undone()) cancelHintSearch();
    return result;
}

// The session decides whether a search is needed. When it wants none, its hint state says why: no
// hint means the request was refused, and any state but none and searching counts as shown, an
// unavailable hint included.
HintAsked Game::askHint() {
    if (!level_) return HintAsked::refused;
    const std::optional<HintSearch> wanted = level_->askHint();
    if (!wanted) {
        const Hint::State state = level_->hint().state;
        if (state == Hint::State::searching) return HintAsked::searching;
        return state == Hint::State::none ? HintAsked::refused : HintAsked::shown;
    }
    std::weak_ptr<LevelSession> of = level_;
    // The request is the session's position number; answerHint compares it, so an answer that
    // arrives after a move is ignored.
    const std::uint64_t request = wanted->request;
    cancelHintSearch();
    hintSearch_ =
        solver_->search(level_->play().board(), wanted->position, board::SolveOptions{level_->searchLimit(), true},
                        [this, of, request](const SearchAnswer& answer) {
                            const std::shared_ptr<LevelSession> level = of.lock();
                            if (!level) return;
                            if (!answer.fault.empty()) log("Solver: " + answer.fault);
                            level->answerHint(request, answer.result);
                        });
    return HintAsked::searching;
}

void Game::cancelHintSearch() {
    // Ticket 0 stands for no hint search.
    if (hintSearch_) solver_->cancel(hintSearch_);
    hintSearch_ = 0;
}

void Game::frame() {
    // The solver runs first, so searches that finish in this frame are cleared from the lists in
    // the same frame.
    solver_->frame();
    // Finished searches leave the lists; their tickets are no longer pending.
    std::erase_if(levelSearches_, [&](BackgroundSolver::Ticket ticket) { return !solver_->pending(ticket); });
    if (hintSearch_ && !solver_->pending(hintSearch_)) hintSearch_ = 0;
}

board::MoveResult Game::tap(int spot) {
    if (!level_) {
        board::MoveResult none;
        none.outcome = board::MoveOutcome::playNotAllowed;
        return none;
    }
    const board::MoveResult result = level_->tap(spot);
    // The position moved on: a hint still searched for would be for the one before.
    if (result.moved()) cancelHintSearch();
    if (result.solved) levelSolved();
    return result;
}

// Needs a level in play, as tap() ensures. The origin picks one of three ways: a record under the
// level's number, a record under the date, or nothing kept for the level, with a score added for
// the random mode.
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
        // Read before dailySolved, which may change what is stored for that day.
        change.before = progress_.dailyAwards(*origin.day).value_or(Awards{});
        change.after = progress_.dailySolved(*origin.day, earned);
        change.saved = !progress_.lastWriteFailed();
    } else {
        change.after = earned;
        change.saved = true;
        // The flag lasts until startLevel, so solving a mode level, restarting it and solving it
        // again adds one score, not two. Unknown fewest moves count as 0.
        if (origin.kind == LevelOrigin::Kind::mode && !scored_) {
            scored_ = true;
            progress_.addRandomScore(Progress::randomScore(session.fewestMoves().value_or(0), earned));
        }
    }
    // A refused write is told before `solved`, so listeners hear of the failure first.
    checkWrites();
    solved(session, change);
}

void Game::checkWrites() {
    if (!progress_.lastWriteFailed()) {
        toldWriteFailed_ = false;
        return;
    }
    if (toldWriteFailed_) return;
    // Set before the listeners run, so a listener that leads to another failed write does not have
    // it told twice.
    toldWriteFailed_ = true;
    log("the store did not keep the last change; it is written again at the next one");
    writeFailed();
}

std::optional<board::BoardRequest> Game::dailyBoard(const Date& date) const {
    for (int attempt = 0; attempt < kDailyBoardAttempts; ++attempt) {
        const board::BoardRequest request = dailyBoardRequest(date, attempt);
        const board::GenerationResult* made = boards_.made(request);
        // A board with no result yet is taken as the one to use. The answer can therefore move
        // from attempt 0 to attempt 1 once the maker reports that attempt 0 failed.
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
    // Only the hint search is dropped. A search for the fewest moves goes on, since the start it
    // works from is the same after a restart.
    cancelHintSearch();
    if (level_) level_->restart();
}

void Game::leaveLevel() {
    // level_ keeps the session, now in its left phase, until the next startLevel replaces it.
    cancelSearches();
    if (level_) level_->leave();
}

void Game::advance(float dt) {
    if (level_) level_->advance(dt);
}

void Game::quit() { leaveLevel(); }

void Game::eraseAll() {
    progress_.eraseAll();
    // The settings were read from the store that has just been erased, so they are read again.
    settings_.reload();
    checkWrites();
}

}  // namespace game
