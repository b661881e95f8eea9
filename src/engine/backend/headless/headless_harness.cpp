/*
 * Wires a scene, its templates and a frame loop onto the headless backend, then turns taps and
 * time requests into steps of that loop, so scripted input reaches game code frame by frame.
 */
#include "engine/backend/headless/headless_harness.h"

#include "engine/input/camera.h"

namespace engine {

HeadlessHarness::HeadlessHarness(const std::string& dataDir, SettingsStore* settings, Vec2 screen) : backend(screen) {
    registry.addEngineComponents();
    templates = std::make_unique<TemplateLibrary>(dataDir, registry);
    scene = std::make_unique<Scene>(SceneServices{&backend.audio(), settings, templates.get()});
    // The scene needs the audio device when it is built, and the device needs the scene's clock to
    // stamp events, so the clock is attached afterwards.
    backend.recordedAudio().setClock(&scene->clock());
    loop = std::make_unique<FrameLoop>(backend, *scene);
}

void HeadlessHarness::frames(int n) {
    for (int i = 0; i < n; ++i) loop->step();
}

void HeadlessHarness::seconds(double s) { loop->run(s); }

void HeadlessHarness::tapScreen(Vec2 p) {
    backend.pointerDown(p);
    backend.pointerUp(p);
    frames(2);
}

void HeadlessHarness::tapWorld(Vec3 w) {
    Camera* cam = scene->mainCamera();
    if (!cam) return;
    cam->screenSize = backend.screenSize();
    tapScreen(cam->worldToScreen(w));
}

}  // namespace engine
