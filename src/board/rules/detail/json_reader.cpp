// JSON parsing with line numbers for syntax errors and a check for repeated keys.
#include "board/rules/detail/json_reader.h"

#include <algorithm>

#include "engine/platform/json_path_parser.h"

namespace board::detail {

namespace {

int lineAt(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// The library's message without its "[json.exception...] parse error at line L, column C: " prefix.
std::string detailOf(const std::string& what) {
    const std::size_t colon = what.find(": ");
    if (what.find("parse error") != std::string::npos && colon != std::string::npos) return what.substr(colon + 2);
    const std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::vector<JsonProblem>& problems) {
    std::vector<JsonProblem> found;
    engine::JsonPathChecks checks;
    checks.repeatedKey = [&found](const std::string& path) {
        found.push_back({path, "appears twice in the same object", 0});
    };
    std::string where;
    try {
        nlohmann::json document = engine::parseJsonWithPaths(text, checks, where);
        problems.insert(problems.end(), found.begin(), found.end());
        return document;
    } catch (const nlohmann::json::parse_error& error) {
        const std::size_t byte = error.byte > 0 ? error.byte - 1 : 0;
        problems.push_back({{}, "malformed JSON: " + detailOf(error.what()), lineAt(text, byte)});
    } catch (const nlohmann::json::exception& error) {
        problems.push_back({where, "malformed JSON: " + detailOf(error.what()), 0});
    }
    return std::nullopt;
}

}  // namespace board::detail
