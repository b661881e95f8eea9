// Parses JSON text for the level loader, reporting malformed text with its line and repeated keys
// with their path, both of which the JSON library would otherwise hide or only hint at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace board::detail {

struct JsonProblem {
    std::string path;  // empty for malformed text
    std::string message;
    int line = 0;
};

// The document, or nothing when the text is not JSON; problems get every fault found.
std::optional<nlohmann::json> parseJson(std::string_view text, std::vector<JsonProblem>& problems);

}  // namespace board::detail
