// Moonshift: the command line picks a mode; the session runs it.
#include <cstdio>
#include <exception>

#include "app/demo.h"
#include "app/gallery.h"
#include "app/game_mode.h"
#include "app/launch_mode.h"
#include "app/level_mode.h"
#include "app/options.h"
#include "app/session.h"
#include "board/rules/board_code.h"
#include "board/rules/level_fault.h"
#include "engine/platform/file_list.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_data_error.h"

namespace {

// The engine's own demo: a robot that glides where you tap (kept for checking a new platform).
int runDemo(const app::Options& options) {
    auto session = app::openSession(options, app::addDemoComponents, {"scenes/demo.json"});
    session->templates->loadScene("scenes/demo.json", *session->scene);
    return session->run();
}

int runGallery(const app::Options& options) {
    // No registration function is needed: buildGallery adds its components directly in code
    // instead of loading a scene file.
    auto session = app::openSession(options, nullptr);
    app::GalleryContent content;
    content.pictures = engine::listFiles(session->dataDir + "/art", ".svg");
    content.clips = engine::listFiles(session->generatedDir + "/sound", ".ogg");
    app::buildGallery(*session->scene, content);
    // The handler refers to the local session, which stays alive until run returns. Both keys go
    // through the same function as the arrows, so they share its limits at the first and last
    // page.
    session->onKey = [&](const std::string& key) {
        if (key == "Left" || key == "Right") app::turnGalleryPage(*session->scene, key == "Left" ? -1 : 1);
    };
    return session->run();
}

// The first match wins, so the gallery option beats a level file, and a level file beats the demo
// and launch options. With none of them set the normal game starts.
int run(const app::Options& options) {
    if (options.gallery) return runGallery(options);
    if (!options.level.empty()) return app::runLevelMode(options);
    if (options.demo) return runDemo(options);
    if (options.launch) return app::runLaunchMode(options);
    return app::runGameMode(options);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "moonshift: %s\n%s", error.c_str(), app::usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(app::usageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("moonshift %s\n", MOONSHIFT_VERSION);
        return 0;
    }
    if (!options->replay.empty() && !app::checkReplayFile(options->replay, error)) {
        std::fprintf(stderr, "moonshift: %s\n", error.c_str());
        return 2;
    }
#ifndef __EMSCRIPTEN__
    // A code that names no board is refused before a window opens. The page has no command line to
    // answer on: there the game says so on the star map.
    if (!options->board.empty()) {
        const board::DecodedBoardCode decoded = board::decodeBoardCode(options->board);
        if (!decoded.ok()) {
            std::fprintf(stderr, "moonshift: --board %s: %s\n", options->board.c_str(), decoded.problem.c_str());
            return 2;
        }
    }
#endif
    try {
        return run(*options);
    } catch (const engine::SceneDataError& e) {
        engine::log(std::string("broken scene data: ") + e.what());
        return 3;
    } catch (const board::LevelFormatError& e) {
        engine::log(std::string("broken level file: ") + e.what());
        return 3;
    } catch (const std::exception& e) {
        engine::log(std::string("moonshift: ") + e.what());
        return 1;
    }
}
