// The one game of a scene: made on first use over the scene's settings store, owned by an object of
// the scene, and served to every view as the scene service game::Game.
#pragma once

#include <memory>

#include "bridge/settings_progress_store.h"
#include "engine/scene/component.h"
#include "game/game.h"

namespace engine {
class Scene;
}

namespace moonshift {

class GameHost : public engine::Component {
public:
    MOONSHIFT_COMPONENT(GameHost)
    void awake() override;   // makes the game and serves it
    void update() override;  // what another tab changed in the store, read again
    game::Game& game() { return *game_; }

private:
    std::unique_ptr<SettingsProgressStore> store_;
    std::unique_ptr<game::Game> game_;
};

// The scene's game, made now if the scene has none yet.
game::Game& gameOf(engine::Scene& scene);

}  // namespace moonshift
