#include "app/level_mode.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "app/session.h"
#include "audio/audio_components.h"
#include "board/board_components.h"
#include "board/level.h"
#include "board/level_template.h"
#include "board/palette.h"
#include "board/rules/level_loader.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_data_error.h"
#include "flow/flow_components.h"
#include "flow/screen_flow.h"
#include "tutorial/tutorial_components.h"

namespace app {

namespace {

constexpr const char* kPlayScene = "scenes/level-play.json";
constexpr const char* kSpotTemplate = "scenes/board.json#base";

// "one-way_loop" -> "One way loop".
std::string displayName(const std::string& file) {
    std::string name = std::filesystem::path(file).stem().string();
    for (char& c : name)
        if (c == '-' || c == '_') c = ' ';
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// The level's planet: one of the twelve, always the same for the same file.
std::string planetPicture(const std::string& file) {
    const std::size_t n = std::hash<std::string>{}(std::filesystem::path(file).filename().string()) % 12 + 1;
    return std::string("planet-") + (n < 10 ? "0" : "") + std::to_string(n) + ".svg";
}

// What a level button would hand over. The level files carry the board only; these are the
// play mode's own choices: pieces drop in, a fixed board (its StartLayout, else the shuffle),
// 3 s per required step and 2 steps to spare.
moonshift::LevelParameters playParameters(Session& session, const board::LevelData& level) {
    moonshift::LevelParameters p;
    p.customLevelName = displayName(level.file);
    p.randomize = false;
    p.dropRobots = true;
    p.timeFactor = 3.0f;
    p.stepsFactor = 2;
    p.showAwards = true;
    p.counterType = moonshift::CounterType::Both;
    p.planetPrefab =
        session.templates->fromJson("planet of " + level.file,
                                    {{"template", std::string(kPlayScene) + "#planet"},
                                     {"overrides", {{"SpriteRenderer", {{"picture", planetPicture(level.file)}}}}}});
    return p;
}

}  // namespace

int runLevelMode(const Options& options) {
    // A bad level file is refused before a window opens.
    const board::LevelData data = board::loadLevelFile(options.level);
    // The file of the level's tutorial ("scenes/tutorials.json#tap") too, before the window opens.
    std::vector<std::string> sceneFiles{kPlayScene};
    if (!data.tutorialSequence.empty())
        sceneFiles.push_back(data.tutorialSequence.substr(0, data.tutorialSequence.find('#')));
    // The play scene: the board, its sounds, the screen flow that hosts the level, and a tutorial
    // level's texts.
    const auto registerPlayComponents = [](engine::ComponentRegistry& registry) {
        moonshift::registerBoardComponents(registry);
        moonshift::registerAudioComponents(registry);
        moonshift::registerFlowComponents(registry);
        moonshift::registerTutorialComponents(registry);
    };
    auto session = openSession(options, registerPlayComponents, sceneFiles);
    session->templates->loadScene(kPlayScene, *session->scene);
    moonshift::ScreenFlow* flow = session->scene->service<moonshift::ScreenFlow>();
    if (!flow) throw engine::SceneDataError(kPlayScene, "objects", "the play scene needs a ScreenFlow");

    const engine::TemplateRef levelTemplate =
        moonshift::makeLevelTemplate(*session->templates, data, kSpotTemplate,
                                     session->scene->service<moonshift::Palette>());

    // As the screen flow spawns a level from its button: a copy at the level position, its
    // parameters, then the build, all in this frame.
    engine::Object* at = flow->levelSpot.get();
    moonshift::Level& level =
        moonshift::instantiateLevel(*session->scene, levelTemplate, at ? at->position() : engine::Vec3{},
                                    at ? at->rotation() : 0);
    flow->level = &level;
    level.setHost(*flow);
    level.setValues(playParameters(*session, data));
    level.buildLevel();
    engine::log("level " + data.file + ": " + std::to_string(data.spots.size()) + " spots, stepsRequired " +
                (level.searchingFewestMoves() ? std::string("searched for") : std::to_string(level.stepsRequired)));

    // R restarts the level; Ctrl+Z or U takes a move back, H asks for a hint, as in the game.
    session->onKey = [flow](const std::string& key) {
        moonshift::Level* current = flow->level.get();
        if (!current) return;
        if (key == "R") current->restart();
        else if (key == "U" || key == "Ctrl+Z") current->undo();
        else if (key == "H") current->askHint();
    };
    return session->run();
}

}  // namespace app
