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

bool MemoryProgressStore::setText(const std::string& key, const std::string& value) {
    ++writes;
    if (failWrites) return false;
    entries_[key] = value;
    return true;
}

bool MemoryProgressStore::setNumber(const std::string& key, int value) {
    ++writes;
    if (failWrites) return false;
    entries_[key] = value;
    return true;
}

bool MemoryProgressStore::eraseAll() {
    ++writes;
    if (failWrites) return false;
    entries_.clear();
    return true;
}

}  // namespace game
