// The game's front door: the one owner of every fact of play (the level in play, the progress, the
// screens, the language). Views send it commands and listen to what it tells them; it never waits
// for anything to be shown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/board.h"
#include "board/rules/placement.h"
#include "board/rules/play_budget.h"
#include "board/rules/play_state.h"
#include "board/rules/solve.h"
#include "game/background_solver.h"
#include "game/board_maker.h"
#include "game/calendar.h"
#include "game/fresh_boards.h"
#include "game/language_choice.h"
#include "game/level_origin.h"
#include "game/level_session.h"
#include "game/listeners.h"
#include "game/progress.h"
#include "game/progress_store.h"
#include "game/screen_machine.h"
#include "game/settings.h"

namespace game {

// What a level starts from: its board and start as the scene built them, where it came from, the
// fewest moves from the start when they are known (the level file's, or a preset) and the budgets.
struct LevelSetup {
    board::Board board;
    board::RobotOnSpot start;
    LevelOrigin origin;
    std::optional<int> fewestMoves;
    board::PlayBudget budget;
};

// How a level searches: within its limit (the start's fewest moves and its hints), and whether the
// fewest moves are still to be found (off the frame thread; the budgets then follow by the rule).
struct LevelSearches {
    bool fewestMoves = false;
    board::BudgetRule budgetRule;
    std::size_t limit = board::kDefaultStateLimit;
};

// What a player's request for a hint came to.
enum class HintAsked {
    searching,  // the search runs; the session's hint tells the answer when it comes
    shown,      // the session's hint holds it already (the player kept to an earlier hint)
    refused,    // taps do not act now, or the level has ended
};

class Game {
public:
    using Log = std::function<void(const std::string&)>;
    Game(ProgressStore& store, std::vector<std::string> languages = {}, Log log = {},
         BackgroundSolver::Mode searches = BackgroundSolver::platformMode());
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Progress& progress() { return progress_; }
    const Progress& progress() const { return progress_; }
    ScreenMachine& screens() { return screens_; }
    const ScreenMachine& screens() const { return screens_; }
    LanguageChoice& language() { return language_; }
    const LanguageChoice& language() const { return language_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    // Every search of the game (a level's start, a hint) runs here.
    BackgroundSolver& solver() { return *solver_; }
    // Searches from now on run this way (the searches asked for before are dropped): tests run the
    // browser's frame slices on the desktop.
    void setSearchMode(BackgroundSolver::Mode mode, std::size_t slicePositions = BackgroundSolver::kSlicePositions);
    // The generated boards: asked for, made a piece at a time, kept a while.
    BoardMaker& boards() { return boards_; }
    const BoardMaker& boards() const { return boards_; }

    // What day it is, as the clock the game was handed says (the system's, unless a test sets one).
    Date today() const { return today_(); }
    void setToday(Today today) { today_ = std::move(today); }
    // The board of `date` (today's for the daily board): its first attempt, or the next one where
    // the maker could not make the attempt before. Nothing once every attempt has failed.
    std::optional<board::BoardRequest> dailyBoard(const Date& date) const;

    // A new level in play (the one before is left). Throws std::invalid_argument for a board or
    // start that cannot be played (see board::PlayState). The view that shows it keeps the session
    // it was handed; only the game's level in play takes taps through the game.
    std::shared_ptr<LevelSession> startLevel(const LevelSetup& setup, const LevelSearches& searches = {});
    // The level in play; null before the first and after it was left.
    LevelSession* level() { return level_.get(); }
    const LevelSession* level() const { return level_.get(); }

    // A tap on the robot at `spot` of the level in play. The move that solves the level saves its
    // record (and what it unlocks) before this returns, then tells `solved`.
    board::MoveResult tap(int spot);
    // Takes the last move of the level in play back (see LevelSession::undo).
    UndoResult undo();
    // A hint for the level in play: the next move of a shortest solution from its position, found
    // off the frame thread within the level's limit; the session's hint() shows it.
    HintAsked askHint();
    void beginPlay();
    void pause();
    void restartLevel();
    // The player has left the level; nothing of it changes any more.
    void leaveLevel();
    // The frame's time.
    void advance(float dt);
    // Once per frame: the searches' answers (with frame slices, a slice of the search first).
    void frame();
    // The game is closing: whatever was earned is already kept.
    void quit();

    // Forgets every saved fact; the progress tells its listeners.
    void eraseAll();

    // After a level is solved and its record kept (or refused by the store: see `saved`).
    Listeners<const LevelSession&, const SolvedChange&> solved;
    // The store refused a write: once, until a write succeeds again.
    Listeners<> writeFailed;
    // A level's search for its fewest moves has answered (the session holds them, or none).
    Listeners<const LevelSession&> fewestMovesFound;

    void log(const std::string& line) const;

private:
    void levelSolved();
    void checkWrites();
    void searchFewestMoves(const std::shared_ptr<LevelSession>& session, const LevelSetup& setup,
                           const LevelSearches& searches);
    void cancelSearches();
    void cancelHintSearch();

    Log log_;
    Progress progress_;
    ScreenMachine screens_;
    LanguageChoice language_;
    Settings settings_;
    std::unique_ptr<BackgroundSolver> solver_;
    BoardMaker boards_;
    Today today_ = systemToday;
    std::shared_ptr<LevelSession> level_;
    std::vector<BackgroundSolver::Ticket> levelSearches_;  // those of the level in play
    BackgroundSolver::Ticket hintSearch_ = 0;
    bool scored_ = false;  // the mode's level in play has scored (a restart scores no more)
    bool toldWriteFailed_ = false;
};

}  // namespace game
