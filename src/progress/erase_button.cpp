/*
 * Arms on one tap and erases on the next, with timed waits that put the button back. Waits are not
 * cancelled: arm() and disarm() each raise arming_, and a wait that wakes to a different number
 * changes nothing.
 */
#include "progress/erase_button.h"

#include "bridge/game_host.h"
#include "engine/platform/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/game.h"

namespace moonshift {

void EraseButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("confirmSeconds", confirmSeconds);
    v.field("confirmLabel", confirmLabel);
    v.field("erasedLabel", erasedLabel);
    v.field("erasedSeconds", erasedSeconds);
    v.field("armedTint", armedTint);
}

void EraseButton::start() {
    Button::start();
    if (auto* sprite = object().getComponent<engine::SpriteRenderer>()) restTint_ = sprite->color;
    if (confirmLabel) confirmLabel->setActive(false);
    if (erasedLabel) erasedLabel->setActive(false);
}

void EraseButton::onTap() {
    if (!armed_) {
        arm();
        return;
    }
    // Must come before the wait below is started, as it raises arming_. The first tap makes it 1,
    // this makes it 2 and the wait carries 2; a further tap makes it 3, and that wait then leaves
    // the label alone.
    disarm();
    gameOf(scene()).eraseAll();
    engine::log("every saved setting erased");
    if (erasedLabel) {
        erasedLabel->setActive(true);
        scene().startRoutine(object(), hideErasedLater(arming_));
    }
}

void EraseButton::tint(engine::Color c) {
    // The menu fades its buttons in and out: the alpha stays the menu's.
    if (auto* sprite = object().getComponent<engine::SpriteRenderer>())
        sprite->color = {c.r, c.g, c.b, sprite->color.a};
}

void EraseButton::arm() {
    armed_ = true;
    if (erasedLabel) erasedLabel->setActive(false);
    tint(armedTint);
    if (confirmLabel) confirmLabel->setActive(true);
    scene().startRoutine(object(), disarmLater(++arming_));
}

void EraseButton::disarm() {
    armed_ = false;
    ++arming_;  // a wait still running belongs to an arming that is over
    tint(restTint_);
    if (confirmLabel) confirmLabel->setActive(false);
}

engine::Routine EraseButton::disarmLater(int arming) {
    co_await engine::wait(confirmSeconds);
    // armed_ alone is not enough: armed at 0 s, erased at 1 s and armed again at 2 s, the first
    // wait wakes at 4 s and would cut the new question short.
    if (armed_ && arming == arming_) disarm();
}

engine::Routine EraseButton::hideErasedLater(int shown) {
    co_await engine::wait(erasedSeconds);
    // A new question since has taken the confirmation's place.
    if (shown == arming_ && erasedLabel) erasedLabel->setActive(false);
}

}  // namespace moonshift
