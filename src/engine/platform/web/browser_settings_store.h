// The settings store in the browser's local storage. Every read goes to the storage, so a value
// another tab wrote is seen at once; every write is stored before the call returns, so a reload or
// a closed tab loses nothing already saved.
#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/settings_store.h"

namespace engine {

class BrowserSettingsStore final : public SettingsStore {
public:
    // Keeps its keys under the prefix ("moonshift/" for the game). A value stored in a form this
    // store does not write is logged, reads as absent and is listed by damagedKeys().
    explicit BrowserSettingsStore(std::string prefix);

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteAll() override;

    std::vector<std::string> takeChangedElsewhere() override;
    bool lastWriteFailed() const override { return !unsaved_.empty(); }
    std::vector<std::string> damagedKeys() const override;
    std::optional<std::string> damagedValue(const std::string& key) const override;

private:
    using Value = std::variant<int, std::string>;
    // The value under the key as this run sees it: one set but not yet stored wins over the storage.
    bool read(const std::string& key, Value& out) const;
    void write(const std::string& key, const Value& value);
    bool store(const std::string& key, const Value& value);

    std::string prefix_;
    bool storageWorks_ = true;
    // Set but not stored (the storage refused, or it cannot be read at all): kept for this run.
    std::map<std::string, Value> unsaved_;
    mutable std::map<std::string, std::string> damaged_;  // key -> the value as found
    mutable std::set<std::string> known_;                 // every key read or written, for a clear made elsewhere
    bool warnedWrite_ = false;
};

}  // namespace engine
