// A value as the browser's storage keeps it: "i:<number>" or "s:<text>".
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace engine {

// The value, or nothing when it is not in a form this game writes (an unknown tag, a number that is
// no whole int or lies past an int's range).
std::optional<std::variant<int, std::string>> decodeStoredValue(const std::string& stored);

}  // namespace engine
