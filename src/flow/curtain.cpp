/*
 * Covers the view with two coloured halves and later uncovers it again. close() tints the halves
 * and slides them in; open() slides them on and then destroys the whole object, so a curtain
 * serves one closing and one opening. The slides are relative to where the halves stand, so open()
 * counts on close() having finished and a repeated call would carry them further. Meanwhile
 * update() keeps the scale fitted to the camera's view.
 */
#include "flow/curtain.h"

#include <algorithm>

#include "audio/sound_effects.h"
#include "engine/input/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

namespace {

// Gives one half a single colour. Objects in the second list may carry a sprite, a text or both,
// and empty references are passed over.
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
    if (SoundEffects* sounds = scene.service<SoundEffects>()) sounds->playCurtainSound();
}

}  // namespace

namespace moonshift {

void Curtain::fields(engine::FieldVisitor& v) {
    v.field("firstHalfSprites", firstHalfSprites);
    v.field("secondHalfSprites", secondHalfSprites);
    v.field("firstHalfTinted", firstHalfTinted);
    v.field("secondHalfTinted", secondHalfTinted);
    v.field("firstHalf", firstHalf);
    v.field("secondHalf", secondHalf);
    v.field("slideTime", slideTime);
    v.field("startPos", startPos);
    v.field("xIn", xIn);
    v.field("xOut", xOut);
    v.field("label", label);
}

void Curtain::awake() {
    object().localPosition = startPos;
    // Fitted here too, so the size is right before the first update().
    fitView();
}

void Curtain::update() { fitView(); }

// The larger of the width and height ratios wins, so both directions are covered, and the scale
// never falls below 1. A view one and a half times the covered height, and no wider than covered,
// gives 1.5 * 1.02 = 1.53.
float Curtain::scaleForView() const {
    const engine::Camera* cam = scene().mainCamera();
    if (!cam) return 1;
    // A little over, so no line of the scene shows at the window's edges.
    return std::max({1.0f, cam->halfWidth() * 1.02f / kCoveredHalfWidth, cam->halfHeight * 1.02f / kCoveredHalfHeight});
}

void Curtain::fitView() {
    // Wider windows get the whole curtain larger: its slides, which are in its own units, grow with it
    // and still start and end outside the view.
    const float s = scaleForView();
    object().localScale = {s, s, 1};
}

void Curtain::close(engine::Color firstColour, engine::Color secondColour, const std::optional<std::string>& text) {
    tint(firstHalfSprites, firstHalfTinted, firstColour);
    tint(secondHalfSprites, secondHalfTinted, secondColour);
    // The first half stops 5 short of the second, so the two meet in the middle of the view.
    if (engine::Object* first = firstHalf.get()) engine::tween::moveLocalX(*first, xIn - 5, slideTime).setRelative();
    if (engine::Object* second = secondHalf.get()) engine::tween::moveLocalX(*second, xIn, slideTime).setRelative();
    playCurtainSound(scene());
    engine::TextRenderer* shown = label.get();
    // Without a text the label is left as it stands; it is not switched off here.
    if (!text || !shown) return;
    shown->object().setActive(true);
    shown->text = *text;
}

void Curtain::open() {
    playCurtainSound(scene());
    opening_ = true;
    if (engine::Object* first = firstHalf.get()) engine::tween::moveLocalX(*first, xOut, slideTime).setRelative();
    engine::Object* second = secondHalf.get();
    // The removal hangs on the end of the second half's slide, so without that half it has to
    // happen at once.
    if (!second) {
        remove();
        return;
    }
    // The curtain may be gone before its slide ends, so the callback holds a Ref and tests it.
    // Both slides take slideTime, so the first half is out by then too.
    engine::Ref<Curtain> self(this);
    engine::tween::moveLocalX(*second, xOut, slideTime).setRelative().onComplete([self] {
        if (self) self->remove();
    });
}

void Curtain::remove() { object().destroy(); }

}  // namespace moonshift
