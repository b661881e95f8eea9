// In-memory settings: a map from key to either an int or a string.
#include "engine/platform/memory_settings_store.h"

#include <utility>

namespace engine {

bool MemorySettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int MemorySettingsStore::getInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // A key that holds a string gives the fallback, with no conversion, even though hasKey is true
    // for it.
    if (const int* value = std::get_if<int>(&found->second)) return *value;
    return fallback;
}

std::string MemorySettingsStore::getString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    return fallback;
}

// Both setters call this after storing the value: it ends any damage to the key and updates the
// set behind lastWriteFailed.
void MemorySettingsStore::wrote(const std::string& key) {
    damaged_.erase(key);
    if (refuseWrites) unsaved_.insert(key);
    else unsaved_.clear();  // the next write that is stored stores the ones refused before it too
}

void MemorySettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    wrote(key);
}

void MemorySettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    wrote(key);
}

// Keys waiting in changedElsewhere_ stay, so changes made by another copy are still reported after
// this.
void MemorySettingsStore::deleteAll() {
    values_.clear();
    unsaved_.clear();
    damaged_.clear();
}

// The exchange leaves the list empty, so each recorded change is handed out once; a key changed
// twice appears twice.
std::vector<std::string> MemorySettingsStore::takeChangedElsewhere() { return std::exchange(changedElsewhere_, {}); }

std::vector<std::string> MemorySettingsStore::damagedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, found] : damaged_) keys.push_back(key);
    return keys;
}

std::optional<std::string> MemorySettingsStore::damagedValue(const std::string& key) const {
    const auto it = damaged_.find(key);
    if (it == damaged_.end()) return std::nullopt;
    return it->second;
}

// This does not go through wrote, which would also settle other refused keys, or mark this one
// unsaved while refuseWrites is set.
void MemorySettingsStore::setElsewhere(const std::string& key, const std::variant<int, std::string>& value) {
    values_[key] = value;
    damaged_.erase(key);
    unsaved_.erase(key);  // the other copy's value settles it
    changedElsewhere_.push_back(key);
}

void MemorySettingsStore::eraseElsewhere() {
    // The keys are gathered before the maps are cleared. None is listed twice here, because a key
    // is never in values_ and damaged_ together.
    for (const auto& [key, value] : values_) changedElsewhere_.push_back(key);
    for (const auto& [key, found] : damaged_) changedElsewhere_.push_back(key);
    values_.clear();
    unsaved_.clear();
    damaged_.clear();
}

void MemorySettingsStore::damage(const std::string& key, const std::string& found) {
    // Dropping the value keeps the two maps disjoint; a later write of the key moves it back.
    values_.erase(key);
    damaged_[key] = found;
}

}  // namespace engine
