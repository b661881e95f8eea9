/*
 * Brings a group of Motion parts to life one by one and lets them rest again. The parts are
 * collected at start, so animating earlier finds none; the shared doAnimate flag lets a stop end a
 * routine still under way.
 */
#include "board/decoration.h"

#include "board/motion.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace moonshift {

void Decoration::fields(engine::FieldVisitor& v) {
    v.field("color", color, colorTypeNames());
    v.field("doAnimate", doAnimate);
}

void Decoration::start() {
    object().name = std::string(board::colorName(color)) + " Doodad";
    objects.clear();
    for (Motion* part : object().getComponentsInChildren<Motion>()) objects.emplace_back(part);
}

engine::Routine Decoration::animate() {
    // The routine runs on the level; the decoration may be gone when it resumes.
    engine::Ref<Decoration> self(this);
    doAnimate = true;
    // The loop walks its own copy, because the member list dies with the decoration during a wait.
    const std::vector<engine::Ref<Motion>> parts = objects;
    for (const auto& part : parts) {
        // Must come before doAnimate is read, which is a member of the object that may be gone.
        if (!self) co_return;
        if (!doAnimate) {
            doAnimate = false;
            co_return;
        }
        if (Motion* p = part.get()) {
            p->animate = true;
            p->startAnimation();
        }
        co_await engine::wait(engine::random().range(0.1f, 0.6f));
    }
}

void Decoration::stop() {
    doAnimate = false;
    for (const auto& part : objects)
        if (Motion* p = part.get()) p->animate = false;
}

}  // namespace moonshift
