/*
 * Sets up one run of the game and drives it to its exit code. openSession finds the data, seeds
 * the generator, checks the scene files and only then creates the backend and an empty scene on
 * top of them. Between the two calls the caller fills the scene and may set onKey, which run()
 * copies into the frame loop when it starts. On the desktop run() steps that loop itself and
 * afterwards settles the screenshot and the recording; on the web it hands the stepping to the
 * browser's animation frames.
 */
#include "app/session.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/backend/frame_loop.h"
#ifdef __EMSCRIPTEN__
#include "engine/backend/web/web_backend.h"
#else
#include "engine/backend/sdl/font_list.h"
#include "engine/backend/sdl/sdl_backend.h"
#endif
#include "app/data_location.h"
#include "app/settings_probe_web.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/executable_path.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/user_settings.h"
#include "game/game.h"

#ifndef MOONSHIFT_GENERATED_DATA
#define MOONSHIFT_GENERATED_DATA ""
#endif
#ifndef MOONSHIFT_DEFAULT_DATA
#define MOONSHIFT_DEFAULT_DATA "data"
#endif

namespace app {

std::unique_ptr<Session> openSession(const Options& options,
                                     const std::function<void(engine::ComponentRegistry&)>& registerComponents,
                                     const std::vector<std::string>& sceneFiles) {
    auto s = std::make_unique<Session>();
    s->options = options;
    const DataLocation where =
        locateData(options.dataDir, engine::executablePath(), MOONSHIFT_DEFAULT_DATA, MOONSHIFT_GENERATED_DATA);
    s->dataDir = where.dataDir;
    s->generatedDir = where.generatedDir;

    // The chosen seed is logged either way, so a run seeded from the clock can be started again
    // with the same number through --seed.
    const unsigned long long seed =
        options.seed ? *options.seed
                     : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::random().reseed(seed);
    engine::log("seed " + std::to_string(seed));
    engine::log("data: " + s->dataDir + " (" + where.from + "), clips from " + s->generatedDir + "/sound");

    s->registry.addEngineComponents();
    // The function may be empty, and calling an empty std::function throws.
    if (registerComponents) registerComponents(s->registry);
    s->templates = std::make_unique<engine::TemplateLibrary>(s->dataDir, s->registry);
    for (const std::string& file : sceneFiles) s->templates->check(file);
    s->settings = engine::openUserSettings("moonshift");
    probeSettings(s->settings.get());

#ifdef __EMSCRIPTEN__
    engine::WebOptions wo;
    wo.soundDirs = {s->generatedDir + "/sound", s->dataDir + "/sound"};
    s->backend = engine::createWebBackend(wo);
#else
    engine::SdlOptions so;
    so.width = options.width;
    so.height = options.height;
    so.fullscreen = options.fullscreen;
    so.artDir = s->dataDir + "/art";
    so.soundDirs = {s->generatedDir + "/sound", s->dataDir + "/sound"};
    so.fontsFile = s->dataDir + "/fonts.json";
    // A broken fonts list is refused before any window opens, as broken scene data is.
    engine::sdl::readFontList(so.fontsFile);
    so.renderer = options.renderer;
    so.pictureCacheDir = engine::userCacheDir("moonshift");
    so.drawWhole = options.everyFrame;
    s->backend = engine::createSdlBackend(so);
#endif
    // The scene gets plain pointers to the audio, settings and templates that the session owns.
    // Session declares the scene after them, so it is destroyed first; keep that order.
    s->scene = std::make_unique<engine::Scene>(
        engine::SceneServices{&s->backend->audio(), s->settings.get(), s->templates.get()});
    probeScene(s->scene.get());
    return s;
}

int Session::run() {
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls back on each animation frame after this call has left, so
    // the loop lives on the heap and nothing here refers to this call's own variables.
    auto* loop = new engine::FrameLoop(*backend, *scene);
    loop->onKey = onKey;
    engine::runOnAnimationFrames([this, loop] {
        // An exception is logged and then answered with false, as when step() reports the end.
        try {
            if (!loop->step()) return false;
        } catch (const std::exception& e) {
            engine::log(std::string("moonshift: ") + e.what());
            return false;
        }
        return !(options.quitAfter && scene->clock().now + engine::kTimeEpsilon >= *options.quitAfter);
    });
#else
    engine::FrameLoop loop(*backend, *scene);
    // A replay runs on its recorded frame times; --fixed-step on 1/60 s; otherwise real time.
    const float step = options.fixedStep ? 1.0f / 60.0f : -1.0f;
    // For --quit-after 2 the budget is 2 * 1000 + 1 = 2001 frames. Without the option it is a
    // number the count never reaches.
    const double frameBudget =
        options.quitAfter ? *options.quitAfter * kQuitAfterFramesPerSecond + 1 : std::numeric_limits<double>::max();
    // Read as it is played, and no further than the run can go.
    const std::size_t mostFrames =
        frameBudget < 1e15 ? static_cast<std::size_t>(std::ceil(frameBudget)) : std::numeric_limits<std::size_t>::max();
    if (!options.replay.empty()) loop.replayFile(std::make_unique<engine::ReplayReader>(options.replay, mostFrames));
    loop.record(!options.record.empty());
    loop.keepStillFrames(!options.everyFrame);
    loop.onKey = onKey;

    // With no screenshot asked for it counts as taken, which silences both the callback and the
    // complaint after the loop.
    bool shotTaken = options.screenshot.empty();
    bool shotFailed = false;
    loop.afterPresent = [&](double now) {
        if (!shotTaken && now + engine::kTimeEpsilon >= options.screenshotAt) {
            // Set before saving, so a failed save is not tried again on each later frame.
            shotTaken = true;
            if (backend->saveScreenshot(options.screenshot)) engine::log("screenshot " + options.screenshot);
            else shotFailed = true;
        }
    };
    double frames = 0;
    while (loop.step(step)) {
        // Tested before the frame count, so a run that reaches its time on the last budgeted frame
        // ends without the message below.
        if (options.quitAfter && scene->clock().now + engine::kTimeEpsilon >= *options.quitAfter) break;
        if (++frames >= frameBudget) {
            engine::log("quitting after " + std::to_string(static_cast<long long>(frames)) +
                        " frames that brought the game time only to " + std::to_string(scene->clock().now) + " s");
            break;
        }
    }
    // The window closed: the game leaves the level in play. Whatever it earned is kept already.
    if (game::Game* played = scene->service<game::Game>()) played->quit();
    int status = 0;
    // A failed save also has shotTaken set, so the two cases exclude each other and just one
    // message is logged.
    if (shotFailed) {
        engine::log("could not write the screenshot " + options.screenshot);
        status = 1;
    } else if (!shotTaken) {
        engine::log("no screenshot: the run ended at " + std::to_string(scene->clock().now) +
                    " s of game time, before --at " + std::to_string(options.screenshotAt));
        status = 1;
    }
    // The recording is written even after a screenshot problem, whose exit code 1 is still
    // returned at the end.
    if (!options.record.empty()) {
        if (!engine::saveRecording(options.record, loop.recorded())) {
            engine::log("could not write the recording " + options.record);
            return 1;
        }
        engine::log("recording " + options.record);
    }
    return status;
#endif
}

}  // namespace app
