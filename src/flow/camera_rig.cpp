/*
 * Moves the view by two handles: the group, which carries the camera from screen to screen, and
 * the camera itself, which leaves the group's centre for menus and shakes. camera() finds both and
 * the group's follow, so the other methods call it before they touch group_ or follow_. Menu
 * glides are kept in menuGlide_ so that a later move can end them; with reduced motion the glides
 * become cuts that fade in from cutCover.
 */
#include "flow/camera_rig.h"

#include <memory>
#include <string>

#include "bridge/game_host.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/tween/animate.h"
#include "engine/tween/tweens.h"
#include "game/game.h"
#include "progress/smooth_follow.h"

namespace moonshift {

void CameraRig::fields(engine::FieldVisitor& v) {
    v.field("glideEase", glideEaseKeys);
    v.field("cutCover", cutCover);
}

// Asked afresh at each move, so a change of the setting counts from the next one.
bool CameraRig::reducedMotion() const { return gameOf(scene()).settings().reducedMotion(); }

void CameraRig::fadeInAfterCut() {
    engine::LineRenderer* cover = cutCover.get();
    if (!cover) return;
    // The fade of a cut just before would go on lowering the cover's alpha while this one starts
    // from 1.
    scene().tweens().killTweensOf(cover->object());
    cover->object().setActive(true);
    cover->startColor.a = cover->endColor.a = 1;
    engine::Ref<engine::LineRenderer> shown(cover);
    engine::tween::fade(*cover, 0, kCutFadeSeconds).onComplete([shown] {
        if (shown) shown->object().setActive(false);
    });
}

void CameraRig::cutCameraTo(engine::Vec3 at) {
    engine::Object* c = camera();
    if (!c) return;
    // Dropped without completing, so the glide's end callback does not run;
    // glideToHoldingTheDrag() gives the drag back itself after its cut.
    menuGlide_.kill();
    scene().tweens().killTweensOf(*c);
    c->setPosition({at.x, at.y, -50});
    fadeInAfterCut();
}

void CameraRig::awake() {
    scene().services().provide<CameraRig>(*this);
    // With no keys glideEase_ keeps its InOutCubic.
    if (glideEaseKeys.empty()) return;
    // Key frames of the curve: time, value, in-tangent, out-tangent, for each key in time order.
    const std::string where = "CameraRig.glideEase of \"" + object().name + "\"";
    // Two keys take 8 numbers: 4 are too few, and 10 leave a remainder of 2.
    if (glideEaseKeys.size() % 4 != 0 || glideEaseKeys.size() < 8)
        throw engine::SceneDataError(
            "(scene)", where,
            "expected two or more keys of 4 numbers [time, value, inTangent, outTangent], found " +
                std::to_string(glideEaseKeys.size()) + " numbers");
    auto curve = std::make_shared<engine::Curve>();
    for (std::size_t i = 0; i < glideEaseKeys.size(); i += 4) {
        const engine::CurveKey key{glideEaseKeys[i], glideEaseKeys[i + 1], glideEaseKeys[i + 2], glideEaseKeys[i + 3]};
        if (!curve->keys.empty() && key.time <= curve->keys.back().time)
            throw engine::SceneDataError("(scene)", where, "the key times must rise");
        curve->keys.push_back(key);
    }
    glideEase_ = engine::Easing(std::shared_ptr<const engine::Curve>(curve));
}

engine::Object* CameraRig::camera() {
    // Looked up again for as long as no tagged object is found, or once the one found is gone.
    if (!camera_) {
        camera_ = scene().findWithTag("MainCamera");
        group_ = camera_ ? camera_->parent() : nullptr;
        follow_ = group_ ? group_->getComponent<SmoothFollow>() : nullptr;
    }
    return camera_.get();
}

engine::Object* CameraRig::group() {
    camera();
    return group_.get();
}

void CameraRig::followStarMap(bool follow) {
    camera();
    // Noted even where there is no SmoothFollow to switch, so followsStarMap() tells what was last
    // asked for.
    followsStarMap_ = follow;
    SmoothFollow* f = follow_.get();
    if (!f) return;
    f->active = follow;
    // The follow continues from where the camera is, so the group does not jump when it starts.
    if (engine::Object* target = f->target.get(); target && group_ && camera_) {
        const engine::Vec3 c = camera_->position();
        target->setPosition({group_->position().x, c.y, c.z});
    }
}

void CameraRig::moveFollowTargetTo(float height) {
    camera();
    const SmoothFollow* f = follow_.get();
    engine::Object* target = f ? f->target.get() : nullptr;
    if (!target) return;
    engine::Vec3 p = target->position();
    p.y = height;
    target->setPosition(p);
    // With full motion moving the target is enough, as the follow brings the group after it.
    if (!reducedMotion() || !group_) return;
    // The group stands where its follow would take it.
    engine::Vec3 g = group_->position();
    g.y = height;
    group_->setPosition(g);
    fadeInAfterCut();
}

void CameraRig::jumpTo(engine::Vec3 at) {
    if (engine::Object* c = camera()) {
        // A menu glide or a shake still under way would move the camera off the centre again.
        scene().tweens().killTweensOf(*c);
        // At the group's centre the camera shares the group's world position, including the depth
        // of -50 set below.
        c->localPosition = {};
    }
    if (group_) group_->setPosition({at.x, at.y, -50});
}

void CameraRig::glideGroupTo(engine::Vec3 at, float seconds) {
    engine::Object* g = group();
    if (!g) return;
    if (reducedMotion()) {
        scene().tweens().killTweensOf(*g);
        g->setPosition(at);
        fadeInAfterCut();
        return;
    }
    engine::tween::move(*g, at, seconds).setEase(engine::Ease::InOutCubic);
}

void CameraRig::glideTo(engine::Vec3 at) {
    if (reducedMotion()) {
        cutCameraTo(at);
        return;
    }
    if (engine::Object* c = camera())
        menuGlide_ = engine::tween::move(*c, {at.x, at.y, -50}, 0.75f).setEase(glideEase_);
}

void CameraRig::glideToHoldingTheDrag(engine::Vec3 at) {
    // The follow would move the group, and the camera with it, during the glide.
    followStarMap(false);
    if (reducedMotion()) {
        cutCameraTo(at);
        followStarMap(true);
        return;
    }
    engine::Object* c = camera();
    if (!c) return;
    engine::Ref<CameraRig> self(this);
    menuGlide_ = engine::tween::move(*c, {at.x, at.y, -50}, 0.75f).setEase(glideEase_).onComplete([self] {
        if (self) self->followStarMap(true);
    });
}

void CameraRig::glideBack() {
    engine::Object* c = camera();
    if (!c) return;
    if (reducedMotion()) {
        menuGlide_.kill();
        scene().tweens().killTweensOf(*c);
        c->localPosition = {};
        fadeInAfterCut();
        return;
    }
    // A local move, so it ends at the group's centre even if the group moves meanwhile.
    menuGlide_ = engine::tween::moveLocal(*c, {0, 0, 0}, 0.75f).setEase(glideEase_);
}

void CameraRig::followMenuPage(engine::Vec3 at) {
    engine::Object* c = camera();
    if (!c) return;
    // Completed rather than dropped: the star-map menu's glide lets the map be dragged again at its end.
    menuGlide_.kill(true);
    scene().tweens().killTweensOf(*c);
    // Set after the glide is completed, so the page's present place wins over the glide's old end.
    c->setPosition({at.x, at.y, -50});
}

engine::Routine CameraRig::shake(float delay) {
    // The routine belongs to its caller and may outlive the rig.
    engine::Ref<CameraRig> self(this);
    co_await engine::wait(delay);
    // Read after the wait, so turning reduced motion on during the delay still stops the shake.
    if (!self || self->reducedMotion()) co_return;
    engine::Object* c = self->camera();
    if (!c) co_return;
    // The shake lasts 0.1 s and the way back starts at 0.2 s, so the two do not pull at once; the
    // camera is centred 0.55 s after the shake began.
    engine::tween::shakePosition(*c, 0.1f, 0.1f, 7, 90, true);
    // Centred again whatever the shake left.
    engine::tween::moveLocal(*c, {0, 0, 0}, 0.35f).setDelay(0.2f);
}

}  // namespace moonshift
