#include "progress/saved_progress.h"

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace moonshift {

std::string SavedProgress::LevelKey(int levelNumber) { return kLevelKeyPrefix + std::to_string(levelNumber); }

std::string SavedProgress::FinishedRecord(bool time, bool steps) {
    return std::string("1") + (time ? "1" : "0") + (steps ? "1" : "0");
}

void SavedProgress::ApplyRecord(const std::string& record, LevelRecord& flags) {
    bool* byPosition[3] = {&flags.Finished, &flags.FinishedTime, &flags.FinishedSteps};
    for (std::size_t i = 0; i < 3 && i < record.size(); ++i)
        if (record[i] == '1') *byPosition[i] = true;
}

bool SavedProgress::HasLevelRecord(int levelNumber) const { return store_ && store_->hasKey(LevelKey(levelNumber)); }

std::string SavedProgress::LevelRecordText(int levelNumber) const {
    if (!HasLevelRecord(levelNumber)) return "";
    const std::string key = LevelKey(levelNumber);
    std::string record = store_->getString(key);
    // The game writes three characters only; anything else came from elsewhere and is read as far as it goes.
    if (record.size() != 3) engine::log(key + ": the stored record \"" + record + "\" is not three characters long");
    return record;
}

void SavedProgress::CreateLevelRecord(int levelNumber) {
    if (!store_ || HasLevelRecord(levelNumber)) return;
    store_->setString(LevelKey(levelNumber), kUnlockedRecord);
}

void SavedProgress::SaveFinished(int levelNumber, bool time, bool steps) {
    if (store_) store_->setString(LevelKey(levelNumber), FinishedRecord(time, steps));
}

std::optional<int> SavedProgress::intAt(const std::string& key) const {
    if (!store_ || !store_->hasKey(key)) return std::nullopt;
    return store_->getInt(key);
}

std::optional<int> SavedProgress::LastPlayed() const { return intAt(kLastPlayedKey); }

void SavedProgress::SetLastPlayed(int levelNumber) {
    if (store_ && levelNumber > 0) store_->setInt(kLastPlayedKey, levelNumber);
}

std::optional<int> SavedProgress::FirstTimeTutorial() const { return intAt(kFirstTimeTutorialKey); }

void SavedProgress::MarkIntroTutorialDone() {
    if (store_) store_->setInt(kFirstTimeTutorialKey, 1);
}


std::optional<int> SavedProgress::Language(const std::string& languageKey) const { return intAt(languageKey); }

void SavedProgress::SetLanguage(int index, const std::string& languageKey) {
    if (store_) store_->setInt(languageKey, index);
}

void SavedProgress::EraseAll() {
    if (store_) store_->deleteAll();
}

}  // namespace moonshift
