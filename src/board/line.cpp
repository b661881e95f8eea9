/*
 * Shows, hides and fades a line together with its arrow and mark, skipping whichever is absent.
 * Each visibility change first kills the running tweens, because a leftover one would keep writing
 * over the new state. The stored full colours are left untouched by fades, so the line can always
 * return to them.
 */
#include "board/line.h"

#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/tween/animate.h"

namespace moonshift {

void Line::fields(engine::FieldVisitor& v) {
    v.field("color", color);
    v.field("arrow", arrow);
}

void Line::awake() { lineRenderer = object().getComponent<engine::LineRenderer>(); }

// The sprites' present colours are recorded as their full ones, so attach a mark before it is
// faded. A second call replaces the recorded parts.
void Line::attachMark(engine::Object& markObject) {
    mark = &markObject;
    markParts_.clear();
    for (engine::SpriteRenderer* s : markObject.getComponentsInChildren<engine::SpriteRenderer>(true))
        markParts_.push_back({s, s->color});
}

void Line::stopFades() {
    lineTween_.kill();
    arrowTween_.kill();
    for (auto& t : markTweens_) t.kill();
    markTweens_.clear();
}

void Line::fadeOut() {
    stopFades();
    const engine::Color clear = color.withAlpha(0);
    if (auto* l = lineRenderer.get()) {
        // Starts the fade from full colour, wherever a killed tween left the line; arrow and mark
        // fade from their current colours.
        l->setColor(color);
        lineTween_ = engine::tween::color(*l, clear, 0.6f);
    }
    if (auto* a = arrow.get()) arrowTween_ = engine::tween::color(*a, clear, 0.6f);
    for (const MarkPart& part : markParts_)
        if (auto* s = part.sprite.get()) markTweens_.push_back(engine::tween::color(*s, part.full.withAlpha(0), 0.6f));
}

void Line::fadeInstant() {
    stopFades();
    const engine::Color clear = color.withAlpha(0);
    if (auto* l = lineRenderer.get()) l->setColor(clear);
    if (auto* a = arrow.get()) a->color = clear;
    for (const MarkPart& part : markParts_)
        if (auto* s = part.sprite.get()) s->color = part.full.withAlpha(0);
}

void Line::show() {
    stopFades();
    if (auto* l = lineRenderer.get()) l->setColor(color);
    if (auto* a = arrow.get()) a->color = color;
    for (const MarkPart& part : markParts_)
        if (auto* s = part.sprite.get()) s->color = part.full;
}

void Line::fadeIn() {
    stopFades();
    if (auto* l = lineRenderer.get()) {
        // Only the line is reset to transparent here. Arrow and mark rise from whatever they show
        // now, so they visibly fade in only if hidden before, as after fadeInstant.
        l->setColor(color.withAlpha(0));
        lineTween_ = engine::tween::color(*l, color, 2.0f).setEase(engine::Ease::InOutBounce);
    }
    if (auto* a = arrow.get()) arrowTween_ = engine::tween::color(*a, color, 1.0f);
    for (const MarkPart& part : markParts_)
        if (auto* s = part.sprite.get()) markTweens_.push_back(engine::tween::color(*s, part.full, 1.0f));
}

}  // namespace moonshift
