/*
 * Ties the button's tap area to its sprite's opacity, so the alpha alone decides when it can be
 * pressed. enableSprite and disableSprite change only that alpha; update reads it, switches the
 * colliders and then lets Button look at the press.
 */
#include "progress/random_mode_button.h"

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "progress/level_launcher.h"

namespace moonshift {

void GoToRandomModeButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("sprite", sprite);
    v.field("height", height);
}

void GoToRandomModeButton::awake() {
    if (!sprite) sprite = object().getComponentInChildren<engine::SpriteRenderer>(true);
}

void GoToRandomModeButton::update() {
    // Before the press is looked at: a hidden shortcut (or one still waiting to fade in) is no button.
    const engine::SpriteRenderer* s = sprite.get();
    // An alpha of exactly 0.05 still counts as hidden, and without a sprite the colliders are
    // switched off.
    const bool seen = s && s->color.a > 0.05f;
    for (const auto& c : object().components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) collider->enabled = seen;
    Button::update();
}

void GoToRandomModeButton::onTap() {
    if (LevelLauncher* launcher = scene().service<LevelLauncher>()) launcher->moveStarMapTo(height);
}

void GoToRandomModeButton::enableSprite() {
    fadeIn_.kill();
    if (engine::SpriteRenderer* s = sprite.get()) fadeIn_ = engine::tween::fade(*s, 1, 0.5f).setDelay(1.0f);
}

void GoToRandomModeButton::disableSprite() {
    // Stopped before the alpha is zeroed, since a fade still running would raise it again.
    fadeIn_.kill();
    if (engine::SpriteRenderer* s = sprite.get()) s->color.a = 0;
}

}  // namespace moonshift
