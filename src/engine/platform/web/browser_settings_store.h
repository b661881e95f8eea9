// The settings store in the browser's local storage: every write is stored before the call
// returns, so a reload or a closed tab loses nothing already saved.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/platform/settings_store.h"

namespace engine {

class BrowserSettingsStore final : public SettingsStore {
public:
    // Reads every key kept under the prefix ("moonshift/" for the game). A value stored in a form
    // this store does not write is logged and left out.
    explicit BrowserSettingsStore(std::string prefix);

    bool hasKey(const std::string& key) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    void deleteAll() override;

private:
    void store(const std::string& key, const std::string& encoded);

    std::string prefix_;
    std::map<std::string, std::variant<int, std::string>> values_;
    bool warned_ = false;
};

}  // namespace engine
