/*
 * Starts the AnimationClass parts below this object in turn, with random gaps, and stops them
 * together. The list made at start feeds both, and clearing doAnimate keeps a waiting routine from
 * starting further parts.
 */
#include "board/doodads.h"

#include "board/animation_class.h"
#include "engine/platform/random.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

void Doodads::fields(engine::FieldVisitor& v) {
    v.field("color", color, colorTypeNames());
    v.field("doAnimate", doAnimate);
}

void Doodads::start() {
    object().name = std::string(board::colorName(color)) + " Doodad";
    objects.clear();
    for (AnimationClass* part : object().getComponentsInChildren<AnimationClass>()) objects.emplace_back(part);
}

engine::Routine Doodads::Animate() {
    // The routine runs on the level; the decoration may be gone when it resumes.
    engine::Ref<Doodads> self(this);
    doAnimate = true;
    // A copy held by the routine keeps the loop valid if this component is destroyed between two
    // parts.
    const std::vector<engine::Ref<AnimationClass>> parts = objects;
    for (const auto& part : parts) {
        if (!self) co_return;
        if (!doAnimate) {
            doAnimate = false;
            co_return;
        }
        if (AnimationClass* p = part.get()) {
            p->animate = true;
            p->startAnimation();
        }
        // A Stop during this wait takes effect when the routine resumes, before the next part is
        // touched.
        co_await engine::wait(engine::random().range(0.1f, 0.6f));
    }
}

void Doodads::Stop() {
    doAnimate = false;
    for (const auto& part : objects)
        if (AnimationClass* p = part.get()) p->animate = false;
}
