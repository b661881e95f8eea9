// One run of the game on the desktop: data, settings, window, scene, and the frame loop with
// screenshots, recording and replay. Modes (demo, gallery, a single level, the game) fill the scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/backend/backend.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace app {

struct Session {
    Options options;
    std::string dataDir;       // scene data, levels, art, fonts list
    std::string generatedDir;  // what the build makes (sound clips)
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::SettingsStore> settings;
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::Scene> scene;

    // Key presses, by name ("R", "Left", ...), for the mode; the scene sees them too. No key quits:
    // the window's close button does.
    std::function<void(const std::string&)> onKey;

    // Runs frames until the window closes or --quit-after. Returns the exit code.
    int run();
};

// Seeds the generator, opens the settings store, the window and an empty scene. `registerComponents`
// adds the mode's components to the registry before anything is loaded; the `sceneFiles` the mode
// will load are checked whole before the window opens, so that broken data never shows a window.
std::unique_ptr<Session> openSession(const Options& options,
                                     const std::function<void(engine::ComponentRegistry&)>& registerComponents,
                                     const std::vector<std::string>& sceneFiles = {});

}  // namespace app
