/*
 * Turns a data file into a JSON tree in two separate steps: one loads the bytes within a size
 * limit, the other parses text already in memory. The faults found on the way leave as
 * SceneDataError under the file name the caller passed in. The parser's own exceptions are
 * translated there, with a line number for bad syntax and a JSON path for the rest.
 */
#include "engine/scene/json_document.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/json_path_parser.h"
#include "engine/scene/scene_data_error.h"

namespace engine {

using nlohmann::json;

namespace {

std::string lineAt(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    const auto newlines = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    return "line " + std::to_string(1 + newlines);
}

}  // namespace

std::string readDataFile(const std::string& path, const std::string& file) {
    std::error_code error;
    // This overload reports failure through `error` instead of throwing, so a missing file goes on
    // to the open below.
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (!error && bytes > kMaxDataFileBytes)
        throw SceneDataError(file, "",
                             "is " + std::to_string(bytes) + " bytes; a data file is at most " +
                                 std::to_string(kMaxDataFileBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneDataError(file, "", "cannot open " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json parseDataJson(std::string_view text, const std::string& file) {
    JsonPathChecks checks;
    checks.repeatedKey = [&file](const std::string& path) {
        throw SceneDataError(file, path, "the key appears twice in the same object");
    };
    checks.maxDepth = kMaxJsonDepth;
    checks.tooDeep = [&file](const std::string& path) {
        throw SceneDataError(file, path, "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    };
    std::string where;
    try {
        return parseJsonWithPaths(text, checks, where);
    } catch (const json::parse_error& e) {
        // The specific handlers must stand before json::exception, their base class, which would
        // otherwise catch these too.
        throw SceneDataError(file, lineAt(text, e.byte), "malformed JSON");
    } catch (const json::out_of_range&) {
        // The parser refuses a number too large for a double ("1e309").
        throw SceneDataError(file, where, "number out of range");
    } catch (const json::exception&) {
        throw SceneDataError(file, where, "malformed JSON");
    }
}

}  // namespace engine
