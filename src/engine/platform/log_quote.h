// Quotes text that came from outside the game (keys, paths, addresses) for a log line.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The text in double quotes, with quotes, backslashes and control bytes escaped (\" \\ \xNN)
// and anything beyond maxBytes replaced by "...", so one log line stays one readable line.
std::string quotedForLog(const std::string& text, std::size_t maxBytes = 200);

}  // namespace engine
