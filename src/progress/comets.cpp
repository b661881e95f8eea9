/*
 * Runs the star field on two kinds of routine: one activates the listed comets in order, the other
 * is each comet's own endless loop of flight and rest. A flight is one linear move with two fades
 * laid over it. The loop waits for the full flight before resting, so the tweens of one round are
 * due to end before the next begins.
 */
#include "progress/comets.h"

#include <algorithm>

#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

namespace moonshift {

void Comets::fields(engine::FieldVisitor& v) { v.field("cometsGrp", cometsGrp); }

void Comets::start() { scene().startRoutine(object(), switchOnInTurn()); }

engine::Routine Comets::switchOnInTurn() {
    for (std::size_t i = 0; i < cometsGrp.size(); ++i) {
        // The wait comes before every comet, the first included, and an empty entry still uses up
        // its turn.
        co_await engine::wait(engine::random().range(kShortestWait, kLongestWait));
        if (engine::Object* comet = cometsGrp[i].get()) comet->setActive(true);
    }
}

void CometFlight::fields(engine::FieldVisitor& v) {
    v.field("travel", travel);
    v.field("duration", duration);
    v.field("restMin", restMin);
    v.field("restMax", restMax);
    v.field("firstRest", firstRest);
    v.field("peakAlpha", peakAlpha);
}

void CometFlight::start() {
    home_ = object().localPosition;
    if (auto* sprite = object().getComponent<engine::SpriteRenderer>()) sprite->color.a = 0;
    scene().startRoutine(object(), fly());
}

engine::Routine CometFlight::fly() {
    // Keeps the length above zero for the tweens and the wait.
    const float flight = std::max(duration, 0.1f);
    co_await engine::wait(std::max(firstRest, 0.0f));
    for (;;) {
        object().localPosition = home_;
        engine::tween::moveLocal(object(), home_ + travel, flight).setEase(engine::Ease::Linear);
        if (auto* sprite = object().getComponent<engine::SpriteRenderer>()) {
            engine::tween::fade(*sprite, peakAlpha, flight * 0.25f).setEase(engine::Ease::Linear);
            // In a 3.5 s flight the fade in ends at 0.875 s and the fade out runs from 2.45 s to
            // 3.5 s, so the comet is transparent when it jumps back home.
            engine::tween::fade(*sprite, 0, flight * 0.3f).setDelay(flight * 0.7f).setEase(engine::Ease::Linear);
        }
        co_await engine::wait(flight);
        // A restMax below restMin is raised to it, so the range is never reversed.
        const float lo = std::max(restMin, 0.0f);
        co_await engine::wait(engine::random().range(lo, std::max(restMax, lo)));
    }
}

}  // namespace moonshift
