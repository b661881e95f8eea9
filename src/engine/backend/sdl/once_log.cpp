/*
 * Remembers the keys it has seen and passes a line on only for a newly inserted key.
 */
#include "engine/backend/sdl/once_log.h"

#include "engine/platform/log.h"

namespace engine::sdl {

bool OnceLog::log(const std::string& key, const std::string& line) {
    if (!seen_.insert(key).second) return false;
    engine::log(line);
    return true;
}

}  // namespace engine::sdl
