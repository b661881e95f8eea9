// One entry of the browser's storage as the page hands it over: "<key>\n<i:number|s:text>".
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace engine {

struct StoredEntry {
    std::string key;
    std::variant<int, std::string> value;
};

// The entry's key and value, or nothing when it is not in a form this game writes (no newline
// between key and value, an unknown tag, a number that is no whole int).
std::optional<StoredEntry> parseStoredEntry(const std::string& entry);

}  // namespace engine
