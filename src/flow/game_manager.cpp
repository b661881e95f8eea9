#include "flow/game_manager.h"

#include "board/level_manager.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

void GameManager::fields(engine::FieldVisitor& v) {
    v.field("busy", busy);
    v.field("canPlay", canPlay);
    v.field("LevelCamPos", LevelCamPos);
    v.field("PlanetPos", PlanetPos);
    v.field("LevelName", LevelName);
}

void GameManager::awake() { instance = this; }

void GameManager::start() { camera(); }

void GameManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

engine::Object* GameManager::camera() {
    if (!cam) {
        cam = scene().findWithTag("MainCamera");
        camGroup = cam ? cam->parent() : nullptr;
    }
    return cam.get();
}

engine::Routine GameManager::SweetCameraShake(float, float delay) {
    // The routine belongs to its caller and may outlive this manager.
    engine::Ref<GameManager> self(this);
    co_await engine::wait(delay);
    if (!self) co_return;
    engine::Object* c = self->camera();
    if (!c) co_return;
    engine::tween::shakePosition(*c, 0.1f, 0.1f, 7, 90, true);
    engine::tween::moveLocal(*c, {0, 0, 0}, 0.35f).setDelay(0.2f);
}

void GameManager::GetCounter(::counterType, engine::Color) {}

void GameManager::DisableAllCounters() {}

void GameManager::enableGameScreenMenu(bool) {}

GUIAwardsAndButtons* GameManager::GetGUIAwards() { return nullptr; }
