// The one game of a scene: made on first use over the scene's settings store, owned by an object of
// the scene, and served to every view as the scene service game::Game.
#pragma once

#include <memory>

#include "bridge/settings_progress_store.h"
#include "engine/audio/audio_levels.h"
#include "engine/scene/component.h"
#include "game/game.h"
#include "game/listeners.h"

namespace engine {
class Scene;
}

namespace moonshift {

// It also serves the scene's audio levels, kept to the player's volumes in the game's settings.
class GameHost : public engine::Component {
public:
    MOONSHIFT_COMPONENT(GameHost)
    void awake() override;  // makes the game and serves it
    // What another tab changed in the store, read again; the answers of the game's searches.
    void update() override;
    game::Game& game() { return *game_; }

private:
    void applyVolumes();

    std::unique_ptr<SettingsProgressStore> store_;
    std::unique_ptr<game::Game> game_;
    engine::AudioLevels levels_;
    game::Subscription settingsChanged_;
};

// The scene's game, made now if the scene has none yet.
game::Game& gameOf(engine::Scene& scene);

}  // namespace moonshift
