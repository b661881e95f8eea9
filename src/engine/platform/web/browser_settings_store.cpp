#include "engine/platform/web/browser_settings_store.h"

#include <cstdlib>

#include "engine/platform/log.h"
#include "engine/platform/log_quote.h"
#include "engine/platform/web/browser_storage.h"
#include "engine/platform/web/stored_entry.h"

namespace engine {

BrowserSettingsStore::BrowserSettingsStore(std::string prefix) : prefix_(std::move(prefix)) {
    char* read = moonshiftStorageRead(prefix_.c_str());
    if (!read) {
        log("settings: the browser's storage cannot be read; keeping settings for this visit only");
        warned_ = true;
        return;
    }
    // The list ends at the first empty entry; the JavaScript side wrote '\0' between entries.
    for (const char* at = read; *at;) {
        const std::string entry(at);
        at += entry.size() + 1;
        if (const std::optional<StoredEntry> stored = parseStoredEntry(entry)) {
            values_[stored->key] = stored->value;
            continue;
        }
        const std::size_t newline = entry.find('\n');
        log("settings: stored entry " + quotedForLog(entry.substr(0, newline)) +
            (newline == std::string::npos ? " has no value" : " holds a value this game does not write") +
            "; left out");
    }
    std::free(read);
}

bool BrowserSettingsStore::hasKey(const std::string& key) const { return values_.count(key) > 0; }

int BrowserSettingsStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

std::string BrowserSettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void BrowserSettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    store(key, "i:" + std::to_string(value));
}

void BrowserSettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    store(key, "s:" + value);
}

void BrowserSettingsStore::deleteAll() {
    values_.clear();
    moonshiftStorageClear(prefix_.c_str());
}

void BrowserSettingsStore::store(const std::string& key, const std::string& encoded) {
    // Text with a NUL cannot pass to the browser whole; it is kept for this visit only.
    if (key.find('\0') != std::string::npos || encoded.find('\0') != std::string::npos ||
        key.find('\n') != std::string::npos || moonshiftStorageWrite((prefix_ + key).c_str(), encoded.c_str()) == 0) {
        if (!warned_) log("settings: the browser did not store " + quotedForLog(key) + "; kept for this visit only");
        warned_ = true;
    }
}

}  // namespace engine
