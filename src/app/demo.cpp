/*
 * Gives the demo scene its behaviour: one component glides its object to the pointer and plays a
 * sound, the other shapes its text once in awake.
 */
#include "app/demo.h"

#include "engine/audio/effects_player.h"
#include "engine/input/camera.h"
#include "engine/platform/text_shaper.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

namespace app {

void DemoGlider::fields(engine::FieldVisitor& v) {
    v.field("duration", duration);
    v.field("sound", sound);
}

void DemoGlider::update() {
    const auto& p = scene().pointer();
    if (!p.down) return;
    engine::Camera* cam = scene().mainCamera();
    if (!cam) return;
    engine::Vec3 target = cam->screenToWorld(p.position);
    // The glide keeps the object's own depth, whatever z the camera conversion gives.
    target.z = object().position().z;
    // Running tweens stop first, or the old glide and the new one would both move the object.
    scene().tweens().killTweensOf(object());
    engine::tween::move(object(), target, duration).setEase(engine::Ease::OutBack);
    if (auto* fx = scene().findComponent<engine::EffectsPlayer>()) fx->playOneShot(sound);
}

void DemoArabicText::fields(engine::FieldVisitor& v) { v.field("text", text); }

void DemoArabicText::awake() {
    // The shaped string goes to the renderer only; the field keeps the text as entered.
    if (auto* t = object().getComponent<engine::TextRenderer>()) t->text = engine::shapeArabic(text);
}

void addDemoComponents(engine::ComponentRegistry& registry) {
    registry.add<DemoGlider>();
    registry.add<DemoArabicText>();
}

}  // namespace app
