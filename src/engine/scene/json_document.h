// Reads scene-data JSON with the checks the parser leaves out: nesting depth, repeated keys, overflowing numbers.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deeper data than this is refused: copying and walking the tree recurse, and no scene needs it.
inline constexpr int kMaxJsonDepth = 100;
// The largest scene file holds some 140 KB; a larger file is no scene data and is refused unread.
inline constexpr std::uintmax_t kMaxDataFileBytes = 4u << 20;

// The bytes of the data file at `path` (named `file` in faults); throws SceneDataError when it cannot
// be read or is larger than kMaxDataFileBytes.
std::string readDataFile(const std::string& path, const std::string& file);

// Parses `text`; throws SceneDataError naming `file`, the JSON path (or line) and the fault.
nlohmann::json parseDataJson(std::string_view text, const std::string& file);

}  // namespace engine
