/*
 * Slides the two curtain halves with relative tweens, so where they end depends on where they
 * stood before. A use runs in order: ChangeColors and showLevelNr as wanted, In once, the change
 * of scene, then Out once, which also destroys the object. Meanwhile update refits the scale to
 * the main camera's view each frame.
 */
#include "flow/vorhang.h"

#include <algorithm>

#include "audio/sound_effects.h"
#include "engine/input/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

namespace {

// Empty references are skipped. An object in mats may carry a sprite, a text, both or neither, and
// whichever is found takes the colour.
void tint(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites,
          const std::vector<engine::Ref<engine::Object>>& mats, engine::Color c) {
    for (const auto& s : sprites)
        if (engine::SpriteRenderer* sprite = s.get()) sprite->color = c;
    for (const auto& m : mats) {
        engine::Object* o = m.get();
        if (!o) continue;
        if (auto* sprite = o->getComponent<engine::SpriteRenderer>()) sprite->color = c;
        if (auto* text = o->getComponent<engine::TextRenderer>()) text->color = c;
    }
}

void playCurtainSound(const engine::Scene& scene) {
    if (SoundEffects* sounds = scene.service<SoundEffects>()) sounds->PlayVorhangSound();
}

}  // namespace

void Vorhang::fields(engine::FieldVisitor& v) {
    v.field("Vorhang1Sprites", Vorhang1Sprites);
    v.field("Vorhang2Sprites", Vorhang2Sprites);
    v.field("Vorhang1Mats", Vorhang1Mats);
    v.field("Vorhang2Mats", Vorhang2Mats);
    v.field("Vorhang1Obj", Vorhang1Obj);
    v.field("Vorhang2Obj", Vorhang2Obj);
    v.field("VorhangTimeIn", VorhangTimeIn);
    v.field("startPos", startPos);
    v.field("xIn", xIn);
    v.field("xOut", xOut);
    v.field("levelNr", levelNr);
}

void Vorhang::awake() {
    object().localPosition = startPos;
    fitView();
}

void Vorhang::update() { fitView(); }

// The larger ratio wins, so both directions are covered, and the result never drops below 1. A
// half width of 10 and a half height of 12 give 1.275 and about 0.87, so the scale is 1.275.
// Without a main camera it is 1.
float Vorhang::scaleForView() const {
    const engine::Camera* cam = scene().mainCamera();
    if (!cam) return 1;
    // A little over, so no line of the scene shows at the window's edges.
    return std::max({1.0f, cam->halfWidth() * 1.02f / kCoveredHalfWidth, cam->halfHeight * 1.02f / kCoveredHalfHeight});
}

void Vorhang::fitView() {
    // Wider windows get the whole curtain larger: its slides, which are in its own units, grow with it
    // and still start and end outside the view.
    const float s = scaleForView();
    object().localScale = {s, s, 1};
}

void Vorhang::ChangeColors(engine::Color color1, engine::Color color2) {
    tint(Vorhang1Sprites, Vorhang1Mats, color1);
    tint(Vorhang2Sprites, Vorhang2Mats, color2);
}

void Vorhang::showLevelNr(const std::string& nr) {
    engine::TextRenderer* label = levelNr.get();
    if (!label) return;
    label->object().setActive(true);
    label->text = nr;
}

// With xIn at 17 the first half travels 12 and the second 17, counted from their current places; a
// second call would add the same distances again.
void Vorhang::In() {
    // The first half stops 5 short of the second, so the two meet in the middle of the view.
    if (engine::Object* first = Vorhang1Obj.get())
        engine::tween::moveLocalX(*first, xIn - 5, VorhangTimeIn).setRelative();
    if (engine::Object* second = Vorhang2Obj.get())
        engine::tween::moveLocalX(*second, xIn, VorhangTimeIn).setRelative();
    playCurtainSound(scene());
}

void Vorhang::Out() {
    playCurtainSound(scene());
    opening_ = true;
    if (engine::Object* first = Vorhang1Obj.get())
        engine::tween::moveLocalX(*first, xOut, VorhangTimeIn).setRelative();
    engine::Object* second = Vorhang2Obj.get();
    // Removal hangs on the second half's slide, which lasts as long as the first's; without a
    // second half the curtain goes at once.
    if (!second) {
        DeleteMe();
        return;
    }
    // The curtain may be destroyed before the slide ends; the reference then tests false and the
    // callback does nothing.
    engine::Ref<Vorhang> self(this);
    engine::tween::moveLocalX(*second, xOut, VorhangTimeIn).setRelative().onComplete([self] {
        if (self) self->DeleteMe();
    });
}

void Vorhang::DeleteMe() { object().destroy(); }
