// A settings store that lives only as long as the process: for tests, and the fallback when
// no file can be used.
#pragma once

#include <map>
#include <string>
#include <variant>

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

private:
    std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace engine
