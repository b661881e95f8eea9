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

namespace game {

// What a level starts from: its board and start as the scene built them, where it came from, the
// solver's answer and the budgets.
struct LevelSetup {
    board::Board board;
    board::RobotOnSpot start;
    LevelOrigin origin;
    std::optional<int> fewestMoves;
    board::PlayBudget budget;
};

class Game {
public:
    using Log = std::function<void(const std::string&)>;
    Game(ProgressStore& store, std::vector<std::string> languages = {}, Log log = {});
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Progress& progress() { return progress_; }
    const Progress& progress() const { return progress_; }
    ScreenMachine& screens() { return screens_; }
    const ScreenMachine& screens() const { return screens_; }
    LanguageChoice& language() { return language_; }
    const LanguageChoice& language() const { return language_; }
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
    std::shared_ptr<LevelSession> startLevel(LevelSetup setup);
    // The level in play; null before the first and after it was left.
    LevelSession* level() { return level_.get(); }
    const LevelSession* level() const { return level_.get(); }

    // A tap on the robot at `spot` of the level in play. The move that solves the level saves its
    // record (and what it unlocks) before this returns, then tells `solved`.
    board::MoveResult tap(int spot);
    void beginPlay();
    void pause();
    void restartLevel();
    // The player has left the level; nothing of it changes any more.
    void leaveLevel();
    // The frame's time.
    void advance(float dt);
    // The game is closing: whatever was earned is already kept.
    void quit();

    // Forgets every saved fact; the progress tells its listeners.
    void eraseAll();

    // After a level is solved and its record kept (or refused by the store: see `saved`).
    Listeners<const LevelSession&, const SolvedChange&> solved;
    // The store refused a write: once, until a write succeeds again.
    Listeners<> writeFailed;

    void log(const std::string& line) const;

private:
    void levelSolved();
    void checkWrites();

    Log log_;
    Progress progress_;
    ScreenMachine screens_;
    LanguageChoice language_;
    BoardMaker boards_;
    Today today_ = systemToday;
    std::shared_ptr<LevelSession> level_;
    bool scored_ = false;  // the mode's level in play has scored (a restart scores no more)
    bool toldWriteFailed_ = false;
};

}  // namespace game
