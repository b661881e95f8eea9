// Reads scene-data JSON with the checks the parser leaves out: nesting depth, repeated keys, overflowing numbers.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Deeper data than this is refused: copying and walking the tree recurse, and no scene needs it.
inline constexpr int kMaxJsonDepth = 100;

// Parses `text`; throws SceneDataError naming `file`, the JSON path (or line) and the fault.
nlohmann::json parseDataJson(std::string_view text, const std::string& file);

}  // namespace engine
