#include "progress/button_class.h"

#include "audio/sound_effects.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

void ButtonClass::fields(engine::FieldVisitor& v) {
    v.field("doAnimation", doAnimation);
    v.field("doSound", doSound);
    v.field("AnimationFloat", AnimationFloat);
}

void ButtonClass::start() { orgPos = object().localPosition; }

void ButtonClass::update() { CheckMouse(); }

bool ButtonClass::hitsMe() const {
    engine::Camera* cam = scene().mainCamera();
    if (!cam) return false;
    engine::Collider* hit = engine::raycast(scene(), *cam, scene().pointer().position);
    return hit && &hit->object() == &object();
}

void ButtonClass::CheckMouse() {
    const auto& pointer = scene().pointer();
    if (pointer.down && !clicked) {
        if (!hitsMe()) return;
        clicked = true;
        if (doAnimation) OnClickAnimation();
        else if (doSound && SoundEffects::instance) SoundEffects::instance->PlayButtonSound();
    } else if (pointer.up && clicked) {
        // The release counts only over the button; the animation returns either way.
        if (hitsMe()) DoButton();
        clicked = false;
        if (doAnimation) OnReleaseAnimation();
    }
}

void ButtonClass::OnClickAnimation() {
    if (SoundEffects::instance) SoundEffects::instance->PlayButtonSound();
    pressTween = engine::tween::moveLocalY(object(), AnimationFloat * 1.35f, 0.35f).setRelative();
    pressedAt = clock().now;
}

void ButtonClass::OnReleaseAnimation() {
    // A quick tap releases before the 0.35 s sink is over; both at once, the sink would outlast the
    // 0.3 s return and leave the button sunk. The return waits for the sink to end instead.
    const double sinkLeft = pressTween.isPlaying() ? 0.35 - (clock().now - pressedAt) : 0.0;
    returnTween = engine::tween::moveLocalY(object(), orgPos.y, 0.3f).setDelay(static_cast<float>(sinkLeft > 0 ? sinkLeft : 0));
}

void ButtonClass::setRestPosition(engine::Vec3 localPosition) {
    pressTween.kill();
    returnTween.kill();
    orgPos = localPosition;
    object().localPosition = localPosition;
}
