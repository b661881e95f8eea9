// The page's own checks (the browser tests) read and write the game's settings store through the
// functions of settings_probe_web.cpp, exactly as the game does, and read which screen the game shows;
// the session hands the store and the scene here.
#pragma once

#include <memory>

namespace engine {
class Scene;
class SettingsStore;
}  // namespace engine

namespace app {

// The store the game is to use. In the browser it passes every call on to `store` and lets the
// checks hear, as the game hears them, the keys another tab changed; elsewhere it is `store` itself.
std::unique_ptr<engine::SettingsStore> probeSettings(std::unique_ptr<engine::SettingsStore> store);
void probeScene(engine::Scene* scene);

}  // namespace app
