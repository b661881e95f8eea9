/*
 * Turns presses on the track into a value from 0 to 100 and keeps the knob's x in line with it. A
 * fresh press that hits the track starts a drag; while it lasts, update maps the pointer's world x
 * through valueAt, stores the result, moves the knob and calls moved. show stores a value given by
 * code in the same steps, but does not call moved.
 */
#include "ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "ui/button_sound.h"

namespace moonshift {

void Slider::fields(engine::FieldVisitor& v) {
    v.field("knob", knob);
    v.field("length", length);
    v.field("step", step);
}

void Slider::start() { placeKnob(); }

bool Slider::hitsMe() const {
    const engine::Camera* cam = scene().mainCamera();
    if (!cam) return false;
    const engine::Collider* hit = engine::raycast(scene(), *cam, scene().pointer().position);
    return hit && &hit->object() == &object();
}

int Slider::valueAt(float worldX) const {
    // Written so that a NaN length also keeps the current value, as zero and negative ones do.
    if (!(length > 0)) return value_;
    const float along = (worldX - object().position().x) / length + 0.5f;
    const int grain = std::max(step, 1);
    const int raw =
        static_cast<int>(std::lround(std::clamp(along, 0.0f, 1.0f) * 100.0f / static_cast<float>(grain))) * grain;
    // Rounding can pass the end: with a step of 40, 100 is 2.5 steps, rounded to 3, which makes
    // 120.
    return std::clamp(raw, 0, 100);
}

void Slider::show(int value) {
    const int grain = std::max(step, 1);
    value_ = std::clamp((value + grain / 2) / grain * grain, 0, 100);
    placeKnob();
}

void Slider::placeKnob() {
    if (engine::Object* k = knob.get()) k->localPosition.x = (static_cast<float>(value_) / 100.0f - 0.5f) * length;
}

void Slider::update() {
    const auto& pointer = scene().pointer();
    if (pointer.down && !dragging_ && hitsMe()) {
        dragging_ = true;
        if (ButtonSound* sound = scene().service<ButtonSound>()) sound->playButtonSound();
    }
    if (!dragging_) return;
    if (const engine::Camera* cam = scene().mainCamera()) {
        const int now = valueAt(cam->screenToWorld(pointer.position).x);
        if (now != value_) {
            value_ = now;
            placeKnob();
            if (moved) moved(value_);
        }
    }
    // Tested after the value is taken, so a tap that goes down and up within one frame still sets
    // it.
    if (pointer.up || !pointer.held) dragging_ = false;
}

}  // namespace moonshift
