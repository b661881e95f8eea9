/*
 * Slides two counters between a shown and a hidden position and scales the bar of the plus sign to
 * match. awake() turns the flat number lists of the scene data into points, and slide() later
 * picks a counter's target from them by its index. buttonClicked() chooses the direction from
 * showingCounters, which flips as the slide starts, and busy drops further clicks for 0.4 s.
 */
#include "flow/counter_pair.h"

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_data_error.h"
#include "engine/tween/animate.h"
#include "flow/counter.h"

namespace moonshift {

void CounterPair::fields(engine::FieldVisitor& v) {
    v.field("showingCounters", showingCounters);
    v.field("objects", objects);
    v.field("positionsShow", positionsShowData_);
    v.field("positionsHide", positionsHideData_);
    v.field("plusLineSprite", plusLineSprite);
    v.field("plusSprite", plusSprite);
}

namespace {

std::vector<engine::Vec2> points(const std::vector<float>& numbers, const std::string& where) {
    // The loop below reads two numbers at a time, so an odd count would make it read past the end.
    // The list 1, 2, 3, 4 gives the points (1, 2) and (3, 4).
    if (numbers.size() % 2 != 0)
        throw engine::SceneDataError("(scene)", where,
                                     "expected pairs of numbers x, y; found " + std::to_string(numbers.size()) +
                                         " numbers");
    std::vector<engine::Vec2> out;
    for (std::size_t i = 0; i < numbers.size(); i += 2) out.push_back({numbers[i], numbers[i + 1]});
    return out;
}

}  // namespace

void CounterPair::awake() {
    const std::string owner = "CounterPair of \"" + object().name + "\"";
    // An empty list leaves the points as they are; a counter that has no point is then not moved
    // by slide().
    if (!positionsShowData_.empty()) positionsShow = points(positionsShowData_, owner + ".positionsShow");
    if (!positionsHideData_.empty()) positionsHide = points(positionsHideData_, owner + ".positionsHide");
}

// Gives null both for an index outside the list and for an empty entry, so callers need just one
// test.
engine::Object* CounterPair::objectAt(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < objects.size() ? objects[static_cast<std::size_t>(i)].get()
                                                                  : nullptr;
}

void CounterPair::changeColor(engine::Color c) {
    // Only the two counters are looked up here. The bar and the plus have references of their own,
    // and object 2 is not coloured through the list.
    for (int i = 0; i < 2; ++i) {
        engine::Object* o = objectAt(i);
        if (!o) continue;
        if (auto* s = o->getComponentInChildren<engine::SpriteRenderer>(true)) s->color = c;
        if (auto* t = o->getComponentInChildren<engine::TextRenderer>(true)) t->color = c;
    }
    if (engine::Object* bar = plusLineSprite.get())
        if (auto* s = bar->getComponent<engine::SpriteRenderer>()) s->color = c;
    if (engine::SpriteRenderer* plus = plusSprite.get()) plus->color = c;
}

void CounterPair::enableCounters(engine::Color c) {
    // Neither the slide state nor the positions change: the pair stays as the player left it.
    for (int i = 0; i < 2; ++i) {
        engine::Object* o = objectAt(i);
        if (!o) continue;
        o->setActive(true);
        if (Counter* counter = o->getComponent<Counter>()) counter->enable(c);
    }
    if (engine::Object* third = objectAt(2)) third->setActive(true);
    // Comes after enable(), which forces full alpha, so the sprites and texts found here end with
    // the alpha of c itself.
    changeColor(c);
}

void CounterPair::slide(int counter, const std::vector<engine::Vec2>& to, float delay, bool showing) {
    engine::Object* o = objectAt(counter);
    if (!o || counter < 0 || static_cast<std::size_t>(counter) >= to.size()) return;
    const engine::Vec2 p = to[static_cast<std::size_t>(counter)];
    // The depth is set to 0 with the move. OutBack runs a little past the target and returns;
    // InBack first draws back a little before it leaves.
    engine::tween::moveLocal(*o, {p.x, p.y, 0}, 0.5f)
        .setDelay(delay)
        .setEase(showing ? engine::Ease::OutBack : engine::Ease::InBack);
}

void CounterPair::showCounter(int counter, float delay) { slide(counter, positionsShow, delay, true); }

void CounterPair::hideCounter(int counter, float delay) { slide(counter, positionsHide, delay, false); }

void CounterPair::showCounters() {
    showingCounters = true;
    // The bar goes: the sign reads minus while the counters are in.
    if (engine::Object* bar = plusLineSprite.get()) engine::tween::scaleY(*bar, 0, 0.3f).setDelay(0.2f);
    showCounter(0, 0);
    showCounter(1, 0.1f);
}

void CounterPair::hideCounters() {
    // Counter reads this flag before it ticks, so the clock falls silent at once, while the
    // counters are still sliding out.
    showingCounters = false;
    if (engine::Object* bar = plusLineSprite.get()) engine::tween::scaleY(*bar, 1, 0.3f).setDelay(0.2f);
    // The reverse of the way in: there counter 0 leads by 0.1 s, here counter 1 does.
    hideCounter(0, 0.1f);
    hideCounter(1, 0);
}

engine::Routine CounterPair::buttonClicked() {
    if (busy) co_return;
    // Set before the slide begins, so a click within the next 0.4 s ends at the test above and
    // cannot turn the pair round.
    busy = true;
    if (showingCounters) hideCounters();
    else showCounters();
    co_await engine::wait(0.4f);
    busy = false;
}

}  // namespace moonshift
