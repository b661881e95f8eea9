// Logs a problem once per key, so a missing file shows one line and not one per frame.
#pragma once

#include <set>
#include <string>

namespace engine::sdl {

class OnceLog {
public:
    // Logs `line` the first time `key` is seen; true when it logged.
    bool log(const std::string& key, const std::string& line);

private:
    std::set<std::string> seen_;
};

}  // namespace engine::sdl
