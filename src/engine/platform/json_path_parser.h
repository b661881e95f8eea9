// Parses JSON in time linear in its size while following the path of the value being read, so
// that loaders can name where a repeated key or too deep a nesting is.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

struct JsonPathChecks {
    // Called with the path of a key met twice in one object (the later value is kept).
    std::function<void(const std::string& path)> repeatedKey;
    // Called with the path of an object or array that opens deeper than maxDepth (0: no limit).
    int maxDepth = 0;
    std::function<void(const std::string& path)> tooDeep;
};

// Throws nlohmann::json::parse_error (with its byte offset) or json::out_of_range for a number
// too large for a double, as json::parse does; `pathAtError` then holds where the parser was.
// The checks may throw to stop the parse.
nlohmann::json parseJsonWithPaths(std::string_view text, const JsonPathChecks& checks, std::string& pathAtError);

}  // namespace engine
