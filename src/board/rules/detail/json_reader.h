// Parses JSON text for the level loader, reporting malformed text with its line and repeated keys
// with their path, both of which the JSON library would otherwise hide or only hint at.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace board::detail {

// A level is four deep (the level, its bases, a base, its position); deeper text is refused before
// it is built, which also keeps each field's path short.
inline constexpr int kMaxLevelJsonDepth = 16;
// Repeated keys named one by one; past this many, one more fault counts the rest.
inline constexpr std::size_t kMaxRepeatedKeysNamed = 20;

struct JsonProblem {
    std::string path;  // empty for malformed text
    std::string message;
    int line = 0;
};

// The document, or nothing when the text is not JSON or nests deeper than kMaxLevelJsonDepth;
// problems get every fault found. Time and memory stay in proportion to the text's length.
std::optional<nlohmann::json> parseJson(std::string_view text, std::vector<JsonProblem>& problems);

}  // namespace board::detail
