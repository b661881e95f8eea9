#include "ui/button.h"

#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "ui/button_sound.h"

namespace moonshift {

void Button::fields(engine::FieldVisitor& v) {
    v.field("doAnimation", doAnimation);
    v.field("doSound", doSound);
    v.field("pressDepth", pressDepth);
}

void Button::start() { restPosition = object().localPosition; }

void Button::update() { checkPointer(); }

bool Button::hitsMe() const {
    engine::Camera* cam = scene().mainCamera();
    if (!cam) return false;
    engine::Collider* hit = engine::raycast(scene(), *cam, scene().pointer().position);
    return hit && &hit->object() == &object();
}

void Button::click() {
    if (ButtonSound* sound = scene().service<ButtonSound>()) sound->playButtonSound();
}

void Button::checkPointer() {
    const auto& pointer = scene().pointer();
    if (pointer.down && !pressed_) {
        if (!hitsMe()) return;
        pressed_ = true;
        if (doAnimation) sink();
        else if (doSound) click();
    } else if (pointer.up && pressed_) {
        // The release counts only over the button; the animation returns either way.
        if (hitsMe()) onTap();
        pressed_ = false;
        if (doAnimation) rise();
    }
}

void Button::sink() {
    click();
    pressTween = engine::tween::moveLocalY(object(), pressDepth * 1.35f, 0.35f).setRelative();
    pressedAt = clock().now;
}

void Button::rise() {
    // A quick tap releases before the 0.35 s sink is over; both at once, the sink would outlast the
    // 0.3 s return and leave the button sunk. The return waits for the sink to end instead.
    const double sinkLeft = pressTween.isPlaying() ? 0.35 - (clock().now - pressedAt) : 0.0;
    returnTween = engine::tween::moveLocalY(object(), restPosition.y, 0.3f)
                      .setDelay(static_cast<float>(sinkLeft > 0 ? sinkLeft : 0));
}

void Button::setRestPosition(engine::Vec3 localPosition) {
    pressTween.kill();
    returnTween.kill();
    restPosition = localPosition;
    object().localPosition = localPosition;
}

}  // namespace moonshift
