// In-memory settings: a map from key to either an int or a string.
#include "engine/platform/memory_settings_store.h"

namespace engine {

// True for either kind, so a key can exist while one of the getters still gives its fallback for
// it.
bool MemorySettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int MemorySettingsStore::getInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // get_if gives null when the variant holds a string. Nothing is converted: a key holding the
    // string "5" reads as the fallback here.
    if (const int* value = std::get_if<int>(&found->second)) return *value;
    return fallback;
}

std::string MemorySettingsStore::getString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    return fallback;
}

// Assigning to the variant drops whatever kind it held before, so a key never has both.
void MemorySettingsStore::setInt(const std::string& key, int value) { values_[key] = value; }

void MemorySettingsStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

void MemorySettingsStore::deleteAll() { values_.clear(); }

}  // namespace engine
