/*
 * Holds the level records in memory beside a key-value store and merges the two award by award.
 * The plan has to come first: it fills the map of levels from the store, and level queries answer
 * from that map, while the planet played last, the intro flag and the best random score are read
 * from the store at each call. A solve merges awards, writes, unlocks and then tells the
 * listeners. Records the store refuses wait in two queues, one for levels and one for daily
 * boards, and go out again ahead of the next solve's own write.
 */
#include "game/progress.h"

#include <algorithm>
#include <utility>

#include "game/level_record.h"
#include "game/saved_keys.h"

namespace game {

Progress::Progress(ProgressStore& store, Log log) : store_(store), log_(std::move(log)) {}

void Progress::log(const std::string& line) const {
    if (log_) log_(line);
}

// Each write overwrites the flag, so it tells of the latest write alone.
void Progress::note(bool written) { lastWriteFailed_ = !written; }

// A level the plan does not know has nothing to write and counts as written. Erasing the number
// before it is queued again keeps it in the queue at most once, however often the store refuses.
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
    // Looped over as a copy, since writeRecord erases from and appends to the queue itself.
    const std::vector<int> again = unsaved_;
    for (const int level : again) writeRecord(level);
    // Taken out of the member first, because writeDaily puts a refused record back into that same
    // map.
    const std::map<std::string, std::string> daily = std::move(unsavedDaily_);
    unsavedDaily_.clear();
    for (const auto& [key, record] : daily) writeDaily(key, record);
}

// A success does not take the key out of the queue, so the queue has to be emptied before this is
// called, as writeUnsaved does.
bool Progress::writeDaily(const std::string& key, const std::string& record) {
    const bool written = store_.setText(key, record);
    if (!written) unsavedDaily_[key] = record;
    note(written);
    return written;
}

void Progress::setPlan(StarMapPlan plan) {
    plan_ = std::move(plan);
    readRecords();
}

// Rebuilds the map from the plan and the store. The random mode's flag is only ever raised here; a
// caller that wants it worked out anew must lower it first.
void Progress::readRecords() {
    levels_.clear();
    for (const LevelPlan& p : plan_.levels) {
        Level& l = levels_[p.number];
        // A number listed twice in the plan shares one entry, which is open at the start if either
        // listing says so.
        l.openAtStart = l.openAtStart || p.openAtStart;
        readRecord(p.number, l);
    }
    // A map of no levels (not handed over yet) has no constellation to complete.
    if (plan_.randomModeOpenAtStart || (!plan_.levels.empty() && allConstellationsComplete())) randomModeOpened_ = true;
}

// Three cases: a readable text gives its awards, a key whose text cannot be read gives what can be
// salvaged, and an absent key leaves the level without a record. The open-at-start flag is not
// touched, so a copy of a level can be passed in to look at the store alone.
void Progress::readRecord(int number, Level& l) const {
    const std::string key = saved::levelKey(number);
    l.hasRecord = false;
    l.awards = {};
    if (const std::optional<std::string> record = store_.text(key)) {
        l.hasRecord = true;
        // The game writes three characters only; anything else came from elsewhere and is read as
        // far as it goes.
        if (!isWellFormedRecord(*record))
            log(key + ": the stored record \"" + *record + "\" is not three characters long");
        l.awards = awardsOf(*record);
        return;
    }
    const std::optional<std::string> damaged = store_.found(key);
    if (!damaged) return;
    // The key is there, so the level was unlocked; its awards are what can still be read of it.
    l.hasRecord = true;
    const std::string kept = salvagedRecord(*damaged);
    l.awards = awardsOf(kept);
    log(key + ": the stored record \"" + *damaged + "\" is damaged; read as \"" + kept +
        "\" (the level stays unlocked)");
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

// Levels the plan does not list are passed over, so they cannot keep a constellation open for
// good. An index out of range is not complete.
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
    // Taken before the awards change, so that a constellation finished earlier is not reported
    // again.
    std::vector<bool> wasComplete;
    for (std::size_t i = 0; i < plan_.constellations.size(); ++i) wasComplete.push_back(constellationComplete(i));

    Level& l = it->second;
    change.before = l.awards;
    earned.completed = true;
    // Records only improve: what another window wrote since this one read it counts too.
    Level stored = l;
    readRecord(level, stored);
    // If this copy holds completed and in time, and the solve earned completed and in steps, the
    // record now has all three.
    change.after = l.awards | earned | stored.awards;
    l.awards = change.after;
    l.hasRecord = true;
    // The older refusals go first. The result for this level is kept in the change because the
    // unlocks below write too and may alter lastWriteFailed.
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
    // Told last, so a listener that asks this object sees the unlocks and the random mode already
    // in place.
    recorded(change);
    return change;
}

bool Progress::unlock(int level) {
    const auto n = levels_.find(level);
    if (n == levels_.end()) return false;
    // Read before the record flag is set, which would make every level look unlocked. A level open
    // at the start may gain a record here and still return false.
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

// Replaces a stored number that is not a level of the plan; when no number is stored, nothing is
// written.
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

bool Progress::hasPlayedStarMap() const {
    for (const auto& [number, level] : levels_)
        if (number >= 1 && level.hasRecord) return true;
    const std::optional<int> last = store_.number(saved::kLastPlayed);
    return last && *last >= 1;
}

// A readable flag decides alone, and a missing one means the intro. Only a flag that is there but
// unreadable falls back on the traces of play.
bool Progress::opensOnIntro() const {
    if (const std::optional<int> seen = store_.number(saved::kFirstTimeTutorial)) return *seen == 0;
    const std::optional<std::string> unreadable = store_.found(saved::kFirstTimeTutorial);
    if (!unreadable) return true;
    const bool played = hasPlayedStarMap();
    log(std::string(saved::kFirstTimeTutorial) + ": the stored value \"" + *unreadable + "\" cannot be read; " +
        (played ? "the player has played the star map, so the intro is not shown again"
                : "the player has no progress yet, so the intro is shown"));
    return !played;
}

// Each key is read into a copy and compared with what is held, so a key named twice is reported
// once: the second reading finds no difference.
std::vector<int> Progress::storeChanged(const std::vector<std::string>& keys) {
    std::vector<int> changed;
    bool lost = false;
    for (const std::string& key : keys) {
        const std::optional<int> number = saved::levelOfKey(key);
        const auto it = number ? levels_.find(*number) : levels_.end();
        if (it == levels_.end()) continue;
        Level& held = it->second;
        Level now = held;
        readRecord(*number, now);
        if (std::find(unsaved_.begin(), unsaved_.end(), *number) != unsaved_.end()) {
            // Not stored here yet: the better of each award stays, to be written at the next change.
            const Awards stored = now.awards;
            now.awards = now.awards | held.awards;
            now.hasRecord = true;
            // When the store already holds all the merged awards, nothing is left to write. If it
            // has completed and in steps while this copy has completed and in time, the merge has
            // more than either, and the level stays queued.
            if (now.awards == stored && store_.text(key)) std::erase(unsaved_, *number);
        }
        if (held.hasRecord && !now.hasRecord) lost = true;
        if (now.hasRecord != held.hasRecord || !(now.awards == held.awards)) changed.push_back(*number);
        held = now;
    }
    // A vanished record may undo a constellation, so the flag falls back to the plan's own
    // setting, and the next line raises it again if all are still complete.
    if (lost) randomModeOpened_ = plan_.randomModeOpenAtStart;
    if (allConstellationsComplete()) randomModeOpened_ = true;
    if (changed.empty()) return changed;
    std::string levels;
    for (const int n : changed) levels += (levels.empty() ? "" : ", ") + std::to_string(n);
    log("another window of the game changed the records of levels " + levels + "; read again");
    changedElsewhere(changed);
    return changed;
}

void Progress::markIntroSeen() { note(store_.setNumber(saved::kFirstTimeTutorial, 1)); }

// The queues are emptied first, or a later solve would write refused records back into the erased
// store. The flag is lowered before the records are read because reading can only raise it.
void Progress::eraseAll() {
    unsaved_.clear();
    unsavedDaily_.clear();
    note(store_.eraseAll());
    randomModeOpened_ = false;
    run_ = {};
    readRecords();
    erased();
}

RandomDraw Progress::drawRandomLevel(int poolSize, const Draw& draw) {
    RandomDraw next;
    const auto size = static_cast<std::size_t>(std::max(poolSize, 0));
    // A pool of another size starts with none of its boards shown.
    if (run_.poolShown.size() != size) run_.poolShown.assign(size, false);
    const auto allShown = [&] {
        return std::all_of(run_.poolShown.begin(), run_.poolShown.end(), [](bool b) { return b; });
    };
    if (size > 0 && !allShown()) {
        // The draw must return a number from 0 up to but not including the pool size, as it is
        // used as an index unchecked.
        next.poolIndex = draw(poolSize);
        run_.poolShown[static_cast<std::size_t>(next.poolIndex)] = true;
        // The pool's last new board is on: the first fresh one can be made while it is played.
        if (allShown()) run_.upcoming = board::BoardRequest{drawBoardSeed(draw), freshBoardTarget(run_.freshDrawn)};
        return next;
    }
    // The board announced earlier is the one handed out, so work done on it in advance is used.
    // With an empty pool the first call has none announced: it makes one with the target for 0,
    // then announces one for 1, which the second call returns.
    next.fresh =
        run_.upcoming ? *run_.upcoming : board::BoardRequest{drawBoardSeed(draw), freshBoardTarget(run_.freshDrawn)};
    ++run_.freshDrawn;
    run_.upcoming = board::BoardRequest{drawBoardSeed(draw), freshBoardTarget(run_.freshDrawn)};
    return next;
}

std::optional<Awards> Progress::dailyAwards(const Date& date) const {
    const std::string key = saved::dailyKey(date.text());
    const std::optional<std::string> stored = store_.text(key);
    const auto refused = unsavedDaily_.find(key);
    if (!stored && refused == unsavedDaily_.end()) return std::nullopt;
    // What the store refused counts as well: it is written again with the next change.
    const Awards awards = (stored ? awardsOf(*stored) : Awards{}) |
                          (refused != unsavedDaily_.end() ? awardsOf(refused->second) : Awards{});
    // Only a solved board is recorded: whatever else the store holds there is no record of ours.
    if (!awards.completed) return std::nullopt;
    return awards;
}

Awards Progress::dailySolved(const Date& date, Awards earned) {
    earned.completed = true;
    const Awards now = earned | dailyAwards(date).value_or(Awards{});
    // The refused records go before this one: an older record of the same date written afterwards
    // would replace the better one.
    writeUnsaved();
    writeDaily(saved::dailyKey(date.text()), recordText(now));
    log("daily board " + date.text() + ": " + recordText(now));
    dailyRecorded(date);
    return now;
}

void Progress::startRandomRun() {
    run_ = {};
    // Fixed for the whole series, while the stored best rises with the score.
    run_.bestBefore = randomBest();
}

// With a stored best of 40, a score going from 38 to 45 writes 45, and a further 5 points write
// 50. The best is read from the store each time, so after a refused write the next points try
// again.
void Progress::addRandomScore(int points) {
    run_.score += points;
    // Kept the moment it is earned, so a series cut short by closing the game still counts.
    if (run_.score > randomBest()) note(store_.setNumber(saved::kRandomModeBest, run_.score));
}

int Progress::randomBest() const {
    const std::optional<int> best = store_.number(saved::kRandomModeBest);
    return best && *best > 0 ? *best : 0;
}

// A fewest of 12 with two awards scores 12 + 5 * 2 = 22; a fewest of zero or below adds nothing,
// leaving the bonus.
int Progress::randomScore(int fewestMoves, const Awards& awards) {
    return (fewestMoves > 0 ? fewestMoves : 0) + kAwardBonus * awards.count();
}

}  // namespace game
