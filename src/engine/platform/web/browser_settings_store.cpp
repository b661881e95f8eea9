#include "engine/platform/web/browser_settings_store.h"

#include <cstdlib>

#include "engine/platform/log.h"
#include "engine/platform/log_quote.h"
#include "engine/platform/web/browser_storage.h"
#include "engine/platform/web/stored_value.h"

namespace engine {

namespace {

// A block the page handed over with malloc, freed when done.
struct PageText {
    explicit PageText(char* text) : text_(text) {}
    ~PageText() { std::free(text_); }
    PageText(const PageText&) = delete;
    PageText& operator=(const PageText&) = delete;
    explicit operator bool() const { return text_ != nullptr; }
    std::string str() const { return text_ ? std::string(text_) : std::string(); }

private:
    char* text_;
};

std::vector<std::string> linesOf(const std::string& block) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < block.size();) {
        const std::size_t end = block.find('\n', at);
        if (end == std::string::npos) break;  // every entry ends with a newline; a torn one is no entry
        lines.push_back(block.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// "i:<int>" or "s:<text>"; false for anything else.
bool decode(const std::string& stored, std::variant<int, std::string>& out) {
    const auto value = decodeStoredValue(stored);
    if (value) out = *value;
    return value.has_value();
}

std::string encode(const std::variant<int, std::string>& value) {
    if (const int* n = std::get_if<int>(&value)) return "i:" + std::to_string(*n);
    return "s:" + std::get<std::string>(value);
}

// The browser's storage takes neither a NUL nor, in our keys, a newline: such a value stays in memory.
bool storable(const std::string& key, const std::string& encoded) {
    return key.find('\0') == std::string::npos && key.find('\n') == std::string::npos &&
           encoded.find('\0') == std::string::npos;
}

}  // namespace

BrowserSettingsStore::BrowserSettingsStore(std::string prefix) : prefix_(std::move(prefix)) {
    const PageText keys(moonshiftStorageKeys(prefix_.c_str()));
    if (!keys) {
        log("settings: the browser's storage cannot be read; keeping settings for this visit only");
        storageWorks_ = false;
        return;
    }
    moonshiftStorageWatch(prefix_.c_str());
    // Damaged entries are found (and logged) now, so the game can ask before it reads anything.
    Value ignored;
    for (const std::string& key : linesOf(keys.str())) read(key, ignored);
}

bool BrowserSettingsStore::read(const std::string& key, Value& out) const {
    known_.insert(key);
    if (auto pending = unsaved_.find(key); pending != unsaved_.end()) {
        out = pending->second;
        return true;
    }
    if (!storageWorks_ || !storable(key, "")) return false;
    const PageText stored(moonshiftStorageGet((prefix_ + key).c_str()));
    if (!stored) {
        damaged_.erase(key);
        return false;
    }
    if (decode(stored.str(), out)) {
        damaged_.erase(key);  // rewritten since (here or in another tab)
        return true;
    }
    if (damaged_.insert(key).second)
        log("settings: stored value of " + quotedForLog(key) + " is not one this game writes; read as absent");
    return false;
}

bool BrowserSettingsStore::hasKey(const std::string& key) const {
    Value v;
    return read(key, v);
}

int BrowserSettingsStore::getInt(const std::string& key, int fallback) const {
    Value v;
    if (!read(key, v)) return fallback;
    const int* n = std::get_if<int>(&v);
    return n ? *n : fallback;
}

std::string BrowserSettingsStore::getString(const std::string& key, const std::string& fallback) const {
    Value v;
    if (!read(key, v)) return fallback;
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : fallback;
}

void BrowserSettingsStore::setInt(const std::string& key, int value) { write(key, value); }

void BrowserSettingsStore::setString(const std::string& key, const std::string& value) { write(key, value); }

void BrowserSettingsStore::write(const std::string& key, const Value& value) {
    known_.insert(key);
    unsaved_.erase(key);
    if (!store(key, value)) unsaved_[key] = value;
    // What an earlier change could not store gets another try now (room may have been made).
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (it->first != key && store(it->first, it->second)) it = unsaved_.erase(it);
        else ++it;
    }
    if (unsaved_.empty()) {
        if (warnedWrite_) log("settings: the browser stores the settings again");
        warnedWrite_ = false;
    } else if (!warnedWrite_) {
        log("settings: the browser did not store " + quotedForLog(unsaved_.begin()->first) +
            " (its storage is full or switched off); kept for this visit and stored again at the next change");
        warnedWrite_ = true;
    }
}

bool BrowserSettingsStore::store(const std::string& key, const Value& value) {
    const std::string encoded = encode(value);
    if (!storageWorks_ || !storable(key, encoded)) return false;
    if (moonshiftStorageWrite((prefix_ + key).c_str(), encoded.c_str()) == 0) return false;
    damaged_.erase(key);
    return true;
}

void BrowserSettingsStore::deleteAll() {
    unsaved_.clear();
    damaged_.clear();
    if (storageWorks_) moonshiftStorageClear(prefix_.c_str());
}

std::vector<std::string> BrowserSettingsStore::takeChangedElsewhere() {
    if (!storageWorks_) return {};
    const PageText changed(moonshiftStorageTakeChanged());
    std::vector<std::string> keys;
    std::set<std::string> listed;
    const auto add = [&](const std::string& key) {
        if (listed.insert(key).second) keys.push_back(key);
    };
    for (const std::string& key : linesOf(changed.str())) {
        if (!key.empty()) {
            add(key);
            continue;
        }
        // Another tab cleared everything: every key this run has met may have changed.
        for (const std::string& k : known_) add(k);
    }
    for (const std::string& key : keys) {
        known_.insert(key);
        // Another tab's write of a key this one could not store settles it; this run's value gives way.
        unsaved_.erase(key);
    }
    return keys;
}

std::vector<std::string> BrowserSettingsStore::damagedKeys() const { return {damaged_.begin(), damaged_.end()}; }

}  // namespace engine
