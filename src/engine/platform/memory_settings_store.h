// A settings store that lives only as long as the process: for tests, and the fallback when
// no file can be used. Tests can make it behave as the browser's storage does: another tab
// writing, the storage refusing writes, an entry found damaged.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/settings_store.h"

namespace engine {

class MemorySettingsStore final : public SettingsStore {
public:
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

    // Another copy of the game sharing the store writes `key`, or erases everything.
    void setElsewhere(const std::string& key, const std::variant<int, std::string>& value);
    void eraseElsewhere();
    // While set, the storage is full: a value set is read back but counts as not stored, until a
    // write after the flag is cleared stores it.
    bool refuseWrites = false;
    // The key is found holding `found`, a form the game never writes: it reads as absent.
    void damage(const std::string& key, const std::string& found);

private:
    void wrote(const std::string& key);

    std::map<std::string, std::variant<int, std::string>> values_;
    std::vector<std::string> changedElsewhere_;
    std::set<std::string> unsaved_;
    std::map<std::string, std::string> damaged_;
};

}  // namespace engine
