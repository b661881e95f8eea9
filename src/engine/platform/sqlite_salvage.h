// Reads what can still be read from a damaged settings database, record by record.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct SettingsRecord {
    std::string key;
    std::variant<std::int64_t, std::string> value;
};

// Opens `path` read-only and reads every record of its settings table that SQLite can still
// reach: forwards from the first key until a damaged page stops it, then backwards from the
// last key down to where the forward read ended. Gives none when there is no such table.
std::vector<SettingsRecord> salvageSettings(const std::string& path);

}  // namespace engine
