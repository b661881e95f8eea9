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
    // For a syntax error the first ": " is the one that ends the position prefix, so later colons
    // in the message survive. Other errors have no position and are cut after the bracketed name
    // instead.
    if (what.find("parse error") != std::string::npos && colon != std::string::npos) return what.substr(colon + 2);
    const std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::vector<JsonProblem>& problems) {
    std::vector<JsonProblem> found;
    std::size_t repeated = 0;
    engine::JsonPathChecks checks;
    checks.repeatedKey = [&found, &repeated](const std::string& path) {
        // The count runs on past the cap, so the list stays short while the surplus can still be
        // reported.
        if (++repeated <= kMaxRepeatedKeysNamed) found.push_back({path, "appears twice in the same object", 0});
    };
    struct TooDeep {
        std::string path;
    };
    checks.maxDepth = kMaxLevelJsonDepth;
    // Throwing is what stops the parse here. TooDeep is not a library exception, so it reaches its
    // own handler below.
    checks.tooDeep = [](const std::string& path) { throw TooDeep{path}; };
    std::string where;
    try {
        nlohmann::json document = engine::parseJsonWithPaths(text, checks, where);
        problems.insert(problems.end(), found.begin(), found.end());
        // With 23 repeats, 20 are named above and this entry reports 3 more.
        if (repeated > kMaxRepeatedKeysNamed)
            problems.push_back(
                {{},
                 std::to_string(repeated - kMaxRepeatedKeysNamed) + " more keys appear twice in the same object",
                 0});
        // A document with repeated keys is still returned, so callers must look at the problems as
        // well as the result.
        return document;
    } catch (const TooDeep& deep) {
        problems.push_back(
            {deep.path,
             "nested more than " + std::to_string(kMaxLevelJsonDepth) + " levels deep (a level file is four deep)", 0});
    } catch (const nlohmann::json::parse_error& error) {
        // The library counts bytes from 1. Subtracting one gives the offending character's index,
        // and the test for 0 keeps the unsigned value from wrapping.
        const std::size_t byte = error.byte > 0 ? error.byte - 1 : 0;
        problems.push_back({{}, "malformed JSON: " + detailOf(error.what()), lineAt(text, byte)});
    } catch (const nlohmann::json::exception& error) {
        // These errors carry no byte offset, so the path in `where` locates them. parse_error
        // derives from this type and must be caught first.
        problems.push_back({where, "malformed JSON: " + detailOf(error.what()), 0});
    }
    return std::nullopt;
}

}  // namespace board::detail
