/*
 * Builds the game on the scene's settings and serves it, with the audio levels, as scene services.
 * Each frame passes on keys changed elsewhere before the game's own frame runs.
 */
#include "bridge/game_host.h"

#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace moonshift {

void GameHost::awake() {
    // The game is built on a reference to the store, so the store comes first; members are
    // destroyed in reverse order, game before store.
    store_ = std::make_unique<SettingsProgressStore>(scene().settings());
    game_ = std::make_unique<game::Game>(*store_, std::vector<std::string>{},
                                         [](const std::string& line) { engine::log(line); });
    scene().services().provide<game::Game>(*game_, object());
    scene().services().provide<engine::AudioLevels>(levels_, object());
    applyVolumes();
    settingsChanged_ = game_->settings().changed.add([this] { applyVolumes(); });
}

void GameHost::applyVolumes() {
    const game::Settings& settings = game_->settings();
    levels_.music = static_cast<float>(settings.musicVolume()) / game::Settings::kFullVolume;
    levels_.effects = static_cast<float>(settings.effectsVolume()) / game::Settings::kFullVolume;
}

void GameHost::update() {
    const std::vector<std::string> changed = store_->takeChangedElsewhere();
    if (!changed.empty()) game_->progress().storeChanged(changed);
    game_->frame();
}

game::Game& gameOf(engine::Scene& scene) {
    if (game::Game* made = scene.service<game::Game>()) return *made;
    // game() dereferences what awake() makes, so awake() must have run when addComponent returns.
    return scene.create("Game").addComponent<GameHost>().game();
}

}  // namespace moonshift
