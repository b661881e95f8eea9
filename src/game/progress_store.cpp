/*
 * Keeps progress in two maps: values that read back as a text or a number, and damaged values that
 * only found() can see. A key sits in at most one of them, since damage() removes the readable
 * value and a successful set removes the damaged one. Each write counts itself first, then gives
 * up before touching either map while failWrites is set.
 */
#include "game/progress_store.h"

namespace game {

std::optional<std::string> MemoryProgressStore::text(const std::string& key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
}

std::optional<int> MemoryProgressStore::number(const std::string& key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
}

std::optional<std::string> MemoryProgressStore::found(const std::string& key) const {
    if (const auto d = damaged_.find(key); d != damaged_.end()) return d->second;
    const auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    // A 7 kept by setNumber() is found as "7", while text() gives nothing for the same key.
    if (const int* n = std::get_if<int>(&it->second)) return std::to_string(*n);
    return std::get<std::string>(it->second);
}

void MemoryProgressStore::damage(const std::string& key, const std::string& found) {
    entries_.erase(key);
    damaged_[key] = found;
}

bool MemoryProgressStore::setText(const std::string& key, const std::string& value) {
    ++writes;
    if (failWrites) return false;
    damaged_.erase(key);
    entries_[key] = value;
    return true;
}

bool MemoryProgressStore::setNumber(const std::string& key, int value) {
    ++writes;
    if (failWrites) return false;
    damaged_.erase(key);
    entries_[key] = value;
    return true;
}

bool MemoryProgressStore::eraseAll() {
    ++writes;
    if (failWrites) return false;
    entries_.clear();
    damaged_.clear();
    return true;
}

}  // namespace game
