#include "ui/button.h"

#include "bridge/game_host.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "game/game.h"
#include "ui/button_sound.h"

namespace moonshift {

void Button::fields(engine::FieldVisitor& v) {
    v.field("doAnimation", doAnimation);
    v.field("doSound", doSound);
    v.field("pressDepth", pressDepth);
}

void Button::start() { restPosition = object().localPosition; }

void Button::update() {
    watchWaitingChange();
    checkPointer();
}

game::ScreenDecision Button::previewOf(const game::ScreenRequest& request) const {
    return gameOf(scene()).screens().preview(request);
}

bool Button::takesPress() const {
    const std::optional<game::ScreenRequest> asks = requestOfTap();
    if (!asks) return true;
    const game::ScreenDecision d = previewOf(*asks);
    if (d.verdict != game::ScreenDecision::Verdict::refused) return true;
    engine::log("button \"" + object().name + "\": the press is not taken: " + d.reason);
    return false;
}

void Button::watchWaitingChange() {
    if (!waiting_) return;
    const std::optional<game::ScreenRequest>& queued = gameOf(scene()).screens().waiting();
    if (queued && *queued == *waiting_) return;
    // Its change has begun (or was refused when its turn came): the button comes back up.
    waiting_.reset();
    if (doAnimation) rise();
}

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
        if (!hitsMe() || !takesPress()) return;
        pressed_ = true;
        if (doAnimation) sink();
        else if (doSound) click();
    } else if (pointer.up && pressed_) {
        // The release counts only over the button; the animation returns either way, once the
        // change the tap asked for has begun if it waits for another.
        const bool tapped = hitsMe();
        if (tapped) onTap();
        pressed_ = false;
        if (const std::optional<game::ScreenRequest> asked = tapped ? requestOfTap() : std::nullopt) {
            const std::optional<game::ScreenRequest>& queued = gameOf(scene()).screens().waiting();
            if (queued && *queued == *asked) waiting_ = asked;
        }
        if (doAnimation && !waiting_) rise();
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
