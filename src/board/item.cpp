#include "board/item.h"

#include "audio/sound_effects.h"
#include "board/base.h"
#include "board/level_manager.h"
#include "board/rules/move_rule.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "engine/tween/sequence.h"

namespace {
engine::Animator* animatorOf(const engine::Ref<engine::Object>& body) {
    return body ? body->getComponent<engine::Animator>() : nullptr;
}
}  // namespace

void Item::fields(engine::FieldVisitor& v) {
    v.field("color", color, colorTypeNames());
    v.field("Body", Body);
    v.field("Shadow", Shadow);
}

void Item::awake() {
    object().name = std::string("Robot ") + board::colorName(color);
    LevelManager = scene().service<::LevelManager>();
}

bool Item::isLineColor(int i) const {
    const Base* base = curBase.get();
    return base && board::isLineColor(base->ruleView(), i, color);
}

void Item::checkHappy() {
    const Base* base = curBase.get();
    if (!base) return;
    if (auto* animator = animatorOf(Body)) animator->setBool("happy", base->color == color);
}

void Item::enableAnimator() {
    if (auto* animator = animatorOf(Body)) animator->setPlaying(true);
}

void Item::disableAnimator() {
    if (auto* animator = animatorOf(Body)) animator->setPlaying(false);
}

void Item::onPress() {
    const ::LevelManager* level = scene().service<::LevelManager>();
    if (!level || !level->tapsAct()) return;
    Base* base = curBase.get();
    if (!base) return;
    const int j = base->CheckNearbyForFree();
    Base* target = j >= 0 ? base->connectionsToBases[static_cast<std::size_t>(j)].get() : nullptr;
    if (target && isLineColor(j)) {
        moveSmoothly(*target);
    } else {
        scene().startRoutine(object(), NoMoveAnimation());
    }
}

void Item::placeOn(const Base& base) {
    glide_.kill();
    object().setPosition(base.object().position() + engine::Vec3{0, 0, -1});
}

void Item::moveSmoothly(Base& targetBase) {
    glide_.kill();
    glide_ = engine::tween::move(object(), targetBase.object().position() + engine::Vec3{0, 0, -3}, 0.5f)
                 .setEase(engine::Ease::OutQuad);
    if (SoundEffects* sounds = scene().service<SoundEffects>()) sounds->PlayMoveSound();

    ::LevelManager* level = scene().service<::LevelManager>();
    if (Base* old = curBase.get()) {
        old->curItem = nullptr;
        old->isFree = true;
        if (level) level->freeBase = old;
    }
    curBase = &targetBase;
    targetBase.curItem = this;
    targetBase.isFree = false;
    if (level) {
        level->MinusStep();
        level->CheckIfFinished();
    }
    checkHappy();
}

void Item::moveQuick(Base& targetBase) {
    placeOn(targetBase);
    if (Base* old = curBase.get()) {
        old->curItem = nullptr;
        old->isFree = true;
        if (::LevelManager* level = scene().service<::LevelManager>()) level->freeBase = old;
    }
    curBase = &targetBase;
    targetBase.curItem = this;
    targetBase.isFree = false;
}

void Item::changeBase(Base& targetBase) {
    placeOn(targetBase);
    curBase = &targetBase;
    targetBase.curItem = this;
    targetBase.isFree = false;
    targetBase.startingItem = this;
}

engine::Routine Item::NoMoveAnimation() {
    if (isPlaying) co_return;
    isPlaying = true;
    if (SoundEffects* sounds = scene().service<SoundEffects>()) sounds->PlayNogoSound();
    engine::Object& o = object();
    engine::Sequence wobble(o);
    wobble.append(engine::tween::moveLocalX(o, 0.1f, 0.1f).setRelative().setEase(engine::Ease::OutBack));
    wobble.append(engine::tween::moveLocalX(o, -0.2f, 0.15f).setRelative().setEase(engine::Ease::OutBack));
    wobble.append(engine::tween::moveLocalX(o, 0.1f, 0.1f).setRelative().setEase(engine::Ease::OutBounce));
    co_await engine::wait(0.7f);
    isPlaying = false;
}
