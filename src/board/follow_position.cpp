/*
 * Moves the object to its target's position at start and again on every update, while the target
 * exists.
 */
#include "board/follow_position.h"

#include "engine/scene/fields.h"

namespace moonshift {

void FollowPosition::fields(engine::FieldVisitor& v) { v.field("target", target); }

void FollowPosition::start() { update(); }

void FollowPosition::update() {
    if (const engine::Object* t = target.get()) object().setPosition(t->position());
}

}  // namespace moonshift
