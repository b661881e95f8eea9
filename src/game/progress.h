// The player's progress: each level's record, what is unlocked, the tallies, the constellations, the
// random mode, the planet played last and the intro. Every fact is written to the store the moment
// it is earned, before anything is shown.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/board_code.h"
#include "game/awards.h"
#include "game/calendar.h"
#include "game/fresh_boards.h"
#include "game/listeners.h"
#include "game/progress_store.h"
#include "game/star_map_plan.h"

namespace game {

// The levels numbered 1 and up (the tutorial's 0 is left out): how many, and how many hold each award.
struct Tallies {
    int levels = 0;
    int completed = 0;
    int inTime = 0;
    int inSteps = 0;
    friend bool operator==(const Tallies&, const Tallies&) = default;
};

// What solving a level changed.
struct SolvedChange {
    int level = -1;
    Awards before;                             // the record before
    Awards after;                              // the record now (the better of each award)
    std::vector<int> unlocked;                 // levels this solve unlocked for the first time
    std::vector<int> completedConstellations;  // constellations (by index) completed just now
    bool randomModeOpened = false;             // the random mode opened just now
    bool saved = false;                        // the store kept the record
};

// A series of the random mode: its score, the levels played, the best score of every series before
// this one (what a new best is measured against), which boards of the pool it has shown, and, once
// it has shown every one, the fresh boards drawn since and the next one to come.
struct RandomRun {
    int score = 0;
    int levelsPlayed = 0;
    int bestBefore = 0;
    bool isNewBest() const { return score > bestBefore; }
    std::vector<bool> poolShown;                  // per board of the pool
    int freshDrawn = 0;                           // fresh boards drawn after the pool
    std::optional<board::BoardRequest> upcoming;  // the next fresh board, known while the one before plays
};

// The next level of the series: a board of the pool by its place, or a fresh board.
struct RandomDraw {
    int poolIndex = -1;
    std::optional<board::BoardRequest> fresh;
};

class Progress {
public:
    using Log = std::function<void(const std::string&)>;
    explicit Progress(ProgressStore& store, Log log = {});

    // The star map's levels; reads the record of each one. Until a plan is given the progress knows
    // no level.
    void setPlan(StarMapPlan plan);
    const StarMapPlan& plan() const { return plan_; }
    bool knows(int level) const { return levels_.count(level) != 0; }

    // A level is unlocked when it is open from the start or has a record (of any kind).
    bool isUnlocked(int level) const;
    bool hasRecord(int level) const;
    Awards awards(int level) const;
    bool isFinished(int level) const { return awards(level).completed; }
    Tallies tallies() const;
    bool constellationComplete(std::size_t index) const;
    // Every constellation complete, now or at any time in this run (it is never locked again while
    // the game runs; the next start works it out anew).
    bool randomModeOpen() const;

    // The level was solved with these awards: the record becomes the better of what the store holds
    // (read again now, as another window may have written it) and what was earned, and is written at
    // once; the levels it unlocks get their "unlocked" record if they have none.
    SolvedChange levelSolved(int level, Awards earned);

    // Opens a level as finishing one before it does: its "unlocked" record is written if it has none.
    // Returns whether it was locked before.
    bool unlock(int level);
    // Opens the random mode for the rest of this run, as completing every constellation does.
    void openRandomMode() { randomModeOpened_ = true; }

    // The planet played last, if the store names a level of the plan numbered 1 or more.
    std::optional<int> lastPlayed() const;
    // The level a player would play next: the lowest-numbered level (1 and up) that is unlocked and
    // not finished; nothing once every unlocked level is finished.
    std::optional<int> nextNewLevel() const;
    // A stored number is checked at start: one that names no level is replaced by `fallback`.
    void checkLastPlayed(int fallback);
    void setLastPlayed(int level);  // levels below 1 are never stored

    // The intro has been played to its end (a stored 0 does not count).
    bool introSeen() const;
    void markIntroSeen();
    // Whether a start opens on the intro: without the flag (a new player) or with a stored 0. A flag
    // that cannot be read says nothing either way; then a player who has played the star map (a
    // record of a level numbered 1 or more, or a planet played last) goes to the star map, and only
    // a player with no such trace sees the intro. Needs the plan.
    bool opensOnIntro() const;
    // A record of a star-map level, or a planet played last, is stored.
    bool hasPlayedStarMap() const;

    // Another copy of the game sharing the store (another tab) changed these keys: the records among
    // them are read again. A record this copy holds but could not store keeps the better of the two;
    // a record gone from the store (erased there) is gone here too. Tells `changedElsewhere` which
    // levels' records changed, if any, and returns them.
    std::vector<int> storeChanged(const std::vector<std::string>& keys);

    // Forgets everything the store holds (progress, last played, the intro, language, mute) and
    // starts again from the plan, as a new player.
    void eraseAll();

    // The random mode's series: started from the star map, scored by each solved level.
    const RandomRun& randomRun() const { return run_; }
    void startRandomRun();
    // Adds to the series' score; a score above the best is the new best, written at once.
    void addRandomScore(int points);
    void countRandomLevel() { ++run_.levelsPlayed; }
    // The series' next level. A board of the pool, drawn uniformly (the same one may come twice in a
    // row), until every board of the pool has been shown in this series; then fresh boards whose
    // difficulty rises with each one (freshBoardTarget). The fresh board after the next is known as
    // soon as the next is drawn (upcoming), so it can be made while the player plays.
    RandomDraw drawRandomLevel(int poolSize, const Draw& draw);
    // The best score of any series, as the store keeps it (0 before the first).
    int randomBest() const;
    // What a solved level of the random mode scores: its fewest moves and a bonus per award.
    static int randomScore(int fewestMoves, const Awards& awards);
    static constexpr int kAwardBonus = 5;

    // Today's board: its record for a date (a board never solved has none).
    std::optional<Awards> dailyAwards(const Date& date) const;
    // The board of `date` was solved with these awards: the record becomes the better of what the
    // store holds and what was earned, and is written at once. Returns the record now.
    Awards dailySolved(const Date& date, Awards earned);

    // After a solve is kept (or refused by the store: see SolvedChange::saved), and after eraseAll.
    Listeners<const SolvedChange&> recorded;
    // After a daily board's record is kept (or refused), with its date.
    Listeners<const Date&> dailyRecorded;
    Listeners<> erased;
    Listeners<const std::vector<int>&> changedElsewhere;

    // The last write the store refused; cleared by the next write it keeps. A record the store
    // refused is written again with the next change.
    bool lastWriteFailed() const { return lastWriteFailed_; }

private:
    struct Level {
        bool openAtStart = false;
        bool hasRecord = false;
        Awards awards;
    };
    void readRecords();
    // The level's record as the store holds it now; a record the game did not write is kept as far
    // as it can be read, and logged.
    void readRecord(int number, Level& level) const;
    void note(bool written);
    bool writeRecord(int level);  // the record as this progress holds it; false when refused
    void writeUnsaved();
    bool writeDaily(const std::string& key, const std::string& record);
    void log(const std::string& line) const;
    bool allConstellationsComplete() const;

    ProgressStore& store_;
    Log log_;
    StarMapPlan plan_;
    std::map<int, Level> levels_;
    bool randomModeOpened_ = false;
    RandomRun run_;
    bool lastWriteFailed_ = false;
    std::vector<int> unsaved_;                         // levels whose record the store refused
    std::map<std::string, std::string> unsavedDaily_;  // daily records the store refused, by key
};

}  // namespace game
