// Moonshift: command line, backend, scene data and the frame loop.
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

#include "app/demo.h"
#include "app/options.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"

#ifndef MOONSHIFT_GENERATED_DATA
#define MOONSHIFT_GENERATED_DATA ""
#endif

namespace {

int run(const app::Options& opts) {
    const std::string dataDir = opts.dataDir.empty() ? std::string(MOONSHIFT_DEFAULT_DATA) : opts.dataDir;
    const unsigned long long seed =
        opts.seed ? *opts.seed
                  : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::random().reseed(seed);
    engine::log("seed " + std::to_string(seed));

    engine::ComponentRegistry registry;
    registry.addEngineComponents();
    app::addDemoComponents(registry);
    engine::TemplateLibrary library(dataDir, registry);

    engine::SdlOptions so;
    so.width = opts.width;
    so.height = opts.height;
    so.artDir = dataDir + "/art";
    so.soundDirs = {std::string(MOONSHIFT_GENERATED_DATA) + "/sound", dataDir + "/sound"};
    so.fontsFile = dataDir + "/fonts.json";
    std::unique_ptr<engine::Backend> backend = engine::createSdlBackend(so);

    engine::Scene scene({&backend->audio(), nullptr, &library});
    library.loadScene("scenes/demo.json", scene);

    engine::FrameLoop loop(*backend, scene);
    if (!opts.replay.empty()) loop.replay(engine::loadRecording(opts.replay));
    loop.record(!opts.record.empty());

    bool shotTaken = opts.screenshot.empty();
    loop.afterPresent = [&](double now) {
        if (!shotTaken && now + engine::kTimeEpsilon >= opts.screenshotAt) {
            shotTaken = true;
            if (backend->saveScreenshot(opts.screenshot)) engine::log("screenshot " + opts.screenshot);
        }
    };
    const float fixed = opts.fixedStep || !opts.replay.empty() ? 1.0f / 60.0f : -1.0f;
    while (loop.step(fixed)) {
        if (opts.quitAfter && scene.clock().now + engine::kTimeEpsilon >= *opts.quitAfter) break;
    }
    if (!opts.record.empty() && !engine::saveRecording(opts.record, loop.recorded())) {
        engine::log("could not write the recording " + opts.record);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto opts = app::parseOptions(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "moonshift: %s\n%s", error.c_str(), app::usageText());
        return 2;
    }
    if (opts->help) {
        std::fputs(app::usageText(), stdout);
        return 0;
    }
    if (opts->version) {
        std::printf("moonshift %s\n", MOONSHIFT_VERSION);
        return 0;
    }
    try {
        return run(*opts);
    } catch (const engine::SceneDataError& e) {
        engine::log(std::string("broken scene data: ") + e.what());
        return 3;
    } catch (const std::exception& e) {
        engine::log(std::string("moonshift: ") + e.what());
        return 1;
    }
}
