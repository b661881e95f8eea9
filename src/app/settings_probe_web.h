// The page's own checks (the browser tests) read and write the game's settings store through the
// functions of settings_probe_web.cpp, exactly as the game does, and read which screen the game shows;
// the session names the store and the scene here.
#pragma once

namespace engine {
class Scene;
class SettingsStore;
}  // namespace engine

namespace app {

void probeSettings(engine::SettingsStore* store);
void probeScene(engine::Scene* scene);

}  // namespace app
