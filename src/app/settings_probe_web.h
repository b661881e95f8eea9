// The page's own checks (the browser tests) read and write the game's settings store through the
// functions of settings_probe_web.cpp, exactly as the game does; the session names the store here.
#pragma once

namespace engine {
class SettingsStore;
}

namespace app {

void probeSettings(engine::SettingsStore* store);

}  // namespace app
