/*
 * Translates between the game's progress and plain keys in a settings store. A level's record is a
 * short text of digits: createLevelRecord and saveFinished write it, levelRecordText reads it back
 * and applyRecord turns it into flags. The object holds only the store pointer, and each access
 * tests it first, so a null store makes reads come back empty and writes do nothing.
 */
#include "progress/saved_progress.h"

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace moonshift {

std::string SavedProgress::levelKey(int levelNumber) { return kLevelKeyPrefix + std::to_string(levelNumber); }

// A level finished with the time award but without the steps award gives "110".
std::string SavedProgress::finishedRecord(bool time, bool steps) {
    return std::string("1") + (time ? "1" : "0") + (steps ? "1" : "0");
}

void SavedProgress::applyRecord(const std::string& record, LevelRecord& flags) {
    bool* byPosition[3] = {&flags.finished, &flags.finishedTime, &flags.finishedSteps};
    // Flags are only raised, so those already set stay set. A short "11" sets the first two and
    // never reads a third character.
    for (std::size_t i = 0; i < 3 && i < record.size(); ++i)
        if (record[i] == '1') *byPosition[i] = true;
}

bool SavedProgress::hasLevelRecord(int levelNumber) const { return store_ && store_->hasKey(levelKey(levelNumber)); }

std::string SavedProgress::levelRecordText(int levelNumber) const {
    // Leaves early so that a level without a record is not logged as malformed.
    if (!hasLevelRecord(levelNumber)) return "";
    const std::string key = levelKey(levelNumber);
    std::string record = store_->getString(key);
    // The game writes three characters only; anything else came from elsewhere and is read as far as it goes.
    if (record.size() != 3) engine::log(key + ": the stored record \"" + record + "\" is not three characters long");
    return record;
}

void SavedProgress::createLevelRecord(int levelNumber) {
    if (!store_ || hasLevelRecord(levelNumber)) return;
    store_->setString(levelKey(levelNumber), kUnlockedRecord);
}

void SavedProgress::saveFinished(int levelNumber, bool time, bool steps) {
    // Replaces the whole record, so the caller must pass awards earned earlier too, as
    // ProgressTracker::saveSuccess does.
    if (store_) store_->setString(levelKey(levelNumber), finishedRecord(time, steps));
}

std::optional<int> SavedProgress::intAt(const std::string& key) const {
    // The key is looked up first so that a stored 0 stays distinct from no value.
    if (!store_ || !store_->hasKey(key)) return std::nullopt;
    return store_->getInt(key);
}

std::optional<int> SavedProgress::lastPlayed() const { return intAt(kLastPlayedKey); }

void SavedProgress::setLastPlayed(int levelNumber) {
    if (store_ && levelNumber > 0) store_->setInt(kLastPlayedKey, levelNumber);
}

std::optional<int> SavedProgress::firstTimeTutorial() const { return intAt(kFirstTimeTutorialKey); }

void SavedProgress::markIntroTutorialDone() {
    if (store_) store_->setInt(kFirstTimeTutorialKey, 1);
}

void SavedProgress::eraseAll() {
    if (store_) store_->deleteAll();
}

}  // namespace moonshift
