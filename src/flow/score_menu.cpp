/*
 * Exposes the panel's parts to the field visitor and recolours its buttons and captions in one go,
 * alpha included; the two score texts change only if Texts lists them too.
 */
#include "flow/score_menu.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"

void ScoreMenu::fields(engine::FieldVisitor& v) {
    v.field("Best", Best);
    v.field("Current", Current);
    v.field("Buttons", Buttons);
    v.field("Texts", Texts);
}

void ScoreMenu::ChangeColors(engine::Color c) {
    for (const auto& b : Buttons)
        if (engine::SpriteRenderer* s = b.get()) s->color = c;
    for (const auto& t : Texts)
        if (engine::TextRenderer* text = t.get()) text->color = c;
}
