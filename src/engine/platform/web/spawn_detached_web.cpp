// In the browser no program can be started; the one the game asks for, the address opener, becomes
// a new tab with the address.
#include "engine/platform/spawn_detached.h"
#include "engine/platform/web/browser_storage.h"

namespace engine {

// NOLINTNEXTLINE(performance-unnecessary-value-param): one declaration serves both builds; the desktop's keeps a copy
SpawnResult spawnDetached(const std::vector<std::string>& argv, std::function<void(int status)> onExit) {
    SpawnResult result;
    if (argv.size() != 2 || argv[0] != "xdg-open") {
        result.error = "the browser starts no programs";
        return result;
    }
    if (!moonshiftOpenTab(argv[1].c_str())) {
        result.error = "the browser refused to open a tab";
        return result;
    }
    result.pid = 0;
    if (onExit) onExit(0);
    return result;
}

}  // namespace engine
