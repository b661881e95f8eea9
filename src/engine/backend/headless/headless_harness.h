// Everything a test needs to run game code without a window: a scene on the headless backend,
// a template library over a data folder, and helpers to step time and tap.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace engine {

class SettingsStore;

class HeadlessHarness {
public:
    // `dataDir` may be empty when the test loads no scene data.
    explicit HeadlessHarness(const std::string& dataDir = "", SettingsStore* settings = nullptr,
                             Vec2 screen = {540, 960});

    HeadlessBackend backend;
    ComponentRegistry registry;
    std::unique_ptr<TemplateLibrary> templates;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameLoop> loop;

    void frames(int n);      // exactly n frames
    void seconds(double s);  // frames until s seconds of game time have passed
    // A tap at a screen point: down in the next frame, up in the one after.
    void tapScreen(Vec2 screen);
    void tapWorld(Vec3 world);  // through the main camera
    RecordingAudio& audio() { return backend.recordedAudio(); }
    double now() const { return scene->clock().now; }
};

}  // namespace engine
