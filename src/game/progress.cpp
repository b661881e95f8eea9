#include "game/progress.h"

#include <utility>

#include "game/level_record.h"
#include "game/saved_keys.h"

namespace game {

Progress::Progress(ProgressStore& store, Log log) : store_(store), log_(std::move(log)) {}

void Progress::log(const std::string& line) const {
    if (log_) log_(line);
}

void Progress::note(bool written) { lastWriteFailed_ = !written; }

bool Progress::writeRecord(int level) {
    const auto it = levels_.find(level);
    if (it == levels_.end()) return true;
    const bool written = store_.setText(saved::levelKey(level), recordText(it->second.awards));
    std::erase(unsaved_, level);
    if (!written) unsaved_.push_back(level);
    note(written);
    return written;
}

void Progress::writeUnsaved() {
    const std::vector<int> again = unsaved_;
    for (const int level : again) writeRecord(level);
}

void Progress::setPlan(StarMapPlan plan) {
    plan_ = std::move(plan);
    readRecords();
}

void Progress::readRecords() {
    levels_.clear();
    for (const LevelPlan& p : plan_.levels) {
        Level& l = levels_[p.number];
        l.openAtStart = l.openAtStart || p.openAtStart;
        const std::string key = saved::levelKey(p.number);
        const std::optional<std::string> record = store_.text(key);
        if (!record) continue;
        l.hasRecord = true;
        // The game writes three characters only; anything else came from elsewhere and is read as
        // far as it goes.
        if (!isWellFormedRecord(*record))
            log(key + ": the stored record \"" + *record + "\" is not three characters long");
        l.awards = awardsOf(*record);
    }
    if (plan_.randomModeOpenAtStart || allConstellationsComplete()) randomModeOpened_ = true;
}

bool Progress::isUnlocked(int level) const {
    const auto it = levels_.find(level);
    return it != levels_.end() && (it->second.openAtStart || it->second.hasRecord);
}

bool Progress::hasRecord(int level) const {
    const auto it = levels_.find(level);
    return it != levels_.end() && it->second.hasRecord;
}

Awards Progress::awards(int level) const {
    const auto it = levels_.find(level);
    return it == levels_.end() ? Awards{} : it->second.awards;
}

Tallies Progress::tallies() const {
    Tallies t;
    for (const auto& [number, level] : levels_) {
        if (number < 1) continue;
        ++t.levels;
        if (level.awards.completed) ++t.completed;
        if (level.awards.inTime) ++t.inTime;
        if (level.awards.inSteps) ++t.inSteps;
    }
    return t;
}

bool Progress::constellationComplete(std::size_t index) const {
    if (index >= plan_.constellations.size()) return false;
    for (const int level : plan_.constellations[index])
        if (knows(level) && !isFinished(level)) return false;
    return true;
}

bool Progress::allConstellationsComplete() const {
    for (std::size_t i = 0; i < plan_.constellations.size(); ++i)
        if (!constellationComplete(i)) return false;
    return true;
}

bool Progress::randomModeOpen() const { return randomModeOpened_; }

SolvedChange Progress::levelSolved(int level, Awards earned) {
    SolvedChange change;
    change.level = level;
    const auto it = levels_.find(level);
    if (it == levels_.end()) {
        log("SaveSuccess: there is no level button " + std::to_string(level) + "; nothing saved");
        return change;
    }
    std::vector<bool> wasComplete;
    for (std::size_t i = 0; i < plan_.constellations.size(); ++i) wasComplete.push_back(constellationComplete(i));

    Level& l = it->second;
    change.before = l.awards;
    earned.completed = true;
    const std::string key = saved::levelKey(level);
    // Records only improve: what another window wrote since this one read it counts too.
    const std::optional<std::string> stored = store_.text(key);
    change.after = l.awards | earned | (stored ? awardsOf(*stored) : Awards{});
    l.awards = change.after;
    l.hasRecord = true;
    writeUnsaved();
    change.saved = writeRecord(level);

    for (const LevelPlan& p : plan_.levels)
        if (p.number == level)
            for (const int next : p.unlocks)
                if (unlock(next)) change.unlocked.push_back(next);
    for (std::size_t i = 0; i < plan_.constellations.size(); ++i)
        if (!wasComplete[i] && constellationComplete(i)) change.completedConstellations.push_back(static_cast<int>(i));
    if (!randomModeOpened_ && allConstellationsComplete()) {
        randomModeOpened_ = true;
        change.randomModeOpened = true;
    }
    log("Number Of Levels Completed:  " + std::to_string(tallies().completed));
    recorded(change);
    return change;
}

bool Progress::unlock(int level) {
    const auto n = levels_.find(level);
    if (n == levels_.end()) return false;
    const bool wasUnlocked = isUnlocked(level);
    // Never over a record the store holds, of this window or another.
    if (!n->second.hasRecord && !store_.text(saved::levelKey(level)))
        note(store_.setText(saved::levelKey(level), saved::kUnlockedRecord));
    n->second.hasRecord = true;
    return !wasUnlocked;
}

std::optional<int> Progress::lastPlayed() const {
    const std::optional<int> stored = store_.number(saved::kLastPlayed);
    if (!stored || *stored < 1 || !knows(*stored)) return std::nullopt;
    return stored;
}

void Progress::checkLastPlayed(int fallback) {
    if (store_.number(saved::kLastPlayed) && !lastPlayed()) setLastPlayed(fallback);
}

std::optional<int> Progress::nextNewLevel() const {
    // The map is keyed by number, so the first found is the lowest.
    for (const auto& [number, level] : levels_)
        if (number >= 1 && isUnlocked(number) && !level.awards.completed) return number;
    return std::nullopt;
}

void Progress::setLastPlayed(int level) {
    if (level < 1) return;
    note(store_.setNumber(saved::kLastPlayed, level));
}

bool Progress::introSeen() const {
    const std::optional<int> seen = store_.number(saved::kFirstTimeTutorial);
    return seen && *seen != 0;
}

void Progress::markIntroSeen() { note(store_.setNumber(saved::kFirstTimeTutorial, 1)); }

void Progress::eraseAll() {
    unsaved_.clear();
    note(store_.eraseAll());
    randomModeOpened_ = false;
    run_ = {};
    readRecords();
    erased();
}

void Progress::startRandomRun() {
    run_ = {};
    run_.bestBefore = randomBest();
}

void Progress::addRandomScore(int points) {
    run_.score += points;
    // Kept the moment it is earned, so a series cut short by closing the game still counts.
    if (run_.score > randomBest()) note(store_.setNumber(saved::kRandomModeBest, run_.score));
}

int Progress::randomBest() const {
    const std::optional<int> best = store_.number(saved::kRandomModeBest);
    return best && *best > 0 ? *best : 0;
}

int Progress::randomScore(int fewestMoves, const Awards& awards) {
    return (fewestMoves > 0 ? fewestMoves : 0) + kAwardBonus * awards.count();
}

}  // namespace game
