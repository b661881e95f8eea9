#include "bridge/settings_progress_store.h"

#include "engine/platform/settings_store.h"

namespace moonshift {

namespace {
// Two fallbacks that no stored value can be both of tell a missing or other-kind key from a value.
constexpr int kIntProbeA = 0;
constexpr int kIntProbeB = 1;
}  // namespace

std::optional<std::string> SettingsProgressStore::text(const std::string& key) const {
    if (!settings_ || !settings_->hasKey(key)) return std::nullopt;
    const std::string a = settings_->getString(key, "a");
    if (a == "a" && settings_->getString(key, "b") == "b") return std::nullopt;  // an int lives there
    return a;
}

std::optional<int> SettingsProgressStore::number(const std::string& key) const {
    if (!settings_ || !settings_->hasKey(key)) return std::nullopt;
    const int a = settings_->getInt(key, kIntProbeA);
    if (a == kIntProbeA && settings_->getInt(key, kIntProbeB) == kIntProbeB) return std::nullopt;  // a text
    return a;
}

std::optional<std::string> SettingsProgressStore::found(const std::string& key) const {
    if (!settings_) return std::nullopt;
    if (std::optional<std::string> damaged = settings_->damagedValue(key)) return damaged;
    if (const std::optional<int> n = number(key)) return std::to_string(*n);
    return text(key);
}

// A value the settings store could not store yet (the browser's storage is full) is kept for the
// run and stored at its next write; until then the write counts as not kept.
bool SettingsProgressStore::setText(const std::string& key, const std::string& value) {
    if (!settings_) return false;
    settings_->setString(key, value);
    return !settings_->lastWriteFailed();
}

bool SettingsProgressStore::setNumber(const std::string& key, int value) {
    if (!settings_) return false;
    settings_->setInt(key, value);
    return !settings_->lastWriteFailed();
}

bool SettingsProgressStore::eraseAll() {
    if (!settings_) return false;
    settings_->deleteAll();
    return !settings_->lastWriteFailed();
}

std::vector<std::string> SettingsProgressStore::takeChangedElsewhere() {
    return settings_ ? settings_->takeChangedElsewhere() : std::vector<std::string>{};
}

}  // namespace moonshift
