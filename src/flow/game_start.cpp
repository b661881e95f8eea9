#include "flow/game_start.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"
#include "flow/game_manager.h"

engine::Routine StartToStarMap(GameManager& manager) {
    co_await engine::wait(1.0f);
    manager.GoToLastPlayedOrMenu();
    // No request is taken while the camera glides.
    manager.busy = true;
    co_await engine::wait(4.0f);
    manager.scene().startRoutine(manager.object(), manager.InitializeGame());
    manager.busy = false;
}

GameManager& startMainScene(engine::Scene& scene, engine::TemplateLibrary& library) {
    library.loadScene(kMainScene, scene);
    GameManager* manager = GameManager::instance.get();
    if (!manager) throw engine::SceneDataError(kMainScene, "objects", "the main scene needs a GameManager");
    scene.startRoutine(manager->object(), StartToStarMap(*manager));
    return *manager;
}
