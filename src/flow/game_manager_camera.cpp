// The game manager's camera operations: group jumps, the camera's glides for the menus, the follow
// target of the star map, and the shakes.
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "engine/tween/tweens.h"
#include "flow/game_manager.h"
#include "progress/smooth_follow.h"

void GameManager::MoveCameraGroup(engine::Vec3 newPos) {
    engine::Object* c = camera();
    if (c) {
        // A menu glide or a shake still under way would move the camera off the centre again.
        scene().tweens().killTweensOf(*c);
        c->localPosition = {};
    }
    if (camGroup) camGroup->setPosition({newPos.x, newPos.y, -50});
}

void GameManager::MoveCameraSmooth(engine::Vec3 newPos) {
    if (engine::Object* c = camera())
        menuGlide = engine::tween::move(*c, {newPos.x, newPos.y, -50}, 0.75f).setEase(CamMenuMoveEase);
}

void GameManager::MoveCameraSmooth(engine::Vec3 newPos, bool camMovement) {
    allowCamMovement(camMovement);
    engine::Object* c = camera();
    if (!c) return;
    engine::Ref<GameManager> self(this);
    menuGlide = engine::tween::move(*c, {newPos.x, newPos.y, -50}, 0.75f).setEase(CamMenuMoveEase).onComplete([self] {
        if (self) self->allowCamMovement(true);
    });
}

void GameManager::MoveCameraSmoothBackToNormal() {
    if (engine::Object* c = camera())
        menuGlide = engine::tween::moveLocal(*c, {0, 0, 0}, 0.75f).setEase(CamMenuMoveEase);
}

void GameManager::FollowMenuPage(engine::Vec3 newPos) {
    engine::Object* c = camera();
    if (!c) return;
    // Completed rather than dropped: the star-map menu's glide lets the map be dragged again at its end.
    menuGlide.kill(true);
    scene().tweens().killTweensOf(*c);
    c->setPosition({newPos.x, newPos.y, -50});
}

void GameManager::MoveCameraWithFollowObj(float y) {
    camera();
    moonshift::SmoothFollow* follow = camSmoothFollow.get();
    engine::Object* target = follow ? follow->target.get() : nullptr;
    if (!target) return;
    const engine::Vec3 p = target->position();
    target->setPosition({p.x, y, p.z});
}

engine::Routine GameManager::SweetCameraShake(float, float delay) {
    // The routine belongs to its caller and may outlive this manager.
    engine::Ref<GameManager> self(this);
    co_await engine::wait(delay);
    if (!self) co_return;
    engine::Object* c = self->camera();
    if (!c) co_return;
    engine::tween::shakePosition(*c, 0.1f, 0.1f, 7, 90, true);
    // Centred again whatever the shake left.
    engine::tween::moveLocal(*c, {0, 0, 0}, 0.35f).setDelay(0.2f);
}

void GameManager::TimeCameraShake() {
    if (tween.isPlaying()) return;
    engine::Object* c = camera();
    if (!c) return;
    const bool again = static_cast<bool>(tween);
    engine::TweenRef shake = engine::tween::shakePosition(*c, 1.0f, 0.1f, 6, 80, true);
    if (again) shake.setEase(engine::Ease::InCubic);
    tween = shake;
}

void GameManager::StopCameraShake() {
    // Made and dropped before it ever moves the camera: a running time-shake goes on.
    if (engine::Object* c = camera()) engine::tween::shakePosition(*c, 1.0f, 0.5f, 1, 10, true).kill();
}
