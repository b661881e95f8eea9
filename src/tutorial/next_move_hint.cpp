#include "tutorial/next_move_hint.h"

#include "board/level.h"
#include "board/rules/solve.h"
#include "board/spot.h"
#include "engine/render/animator.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

namespace moonshift {

void NextMoveHint::fields(engine::FieldVisitor& v) { v.field("offset", offset); }

Level* NextMoveHint::level() const {
    for (const engine::Object* o = object().parent(); o; o = o->parent())
        if (Level* own = o->getComponent<Level>()) return own;
    return nullptr;
}

std::optional<int> NextMoveHint::nextMove(const Level& level) {
    const board::PlayState* play = level.play();
    if (!play || play->isSolved()) return std::nullopt;
    board::SolveOptions options;
    options.wantPath = true;
    // The boards that show a hint are a tutorial's: a handful of spots, searched at once.
    const board::SolveResult found = board::solve(level.board(), play->colorsOnSpots(), options);
    if (found.status != board::SolveStatus::solved || found.path.empty()) return std::nullopt;
    return found.path.front();
}

void NextMoveHint::update() {
    const Level* shown = level();
    const board::PlayState* play = shown ? shown->play() : nullptr;
    if (!play || (placedFor_ && *placedFor_ == play->position())) return;
    placedFor_ = play->position();
    const std::optional<int> next = nextMove(*shown);
    if (!next || static_cast<std::size_t>(*next) >= shown->spots.size()) return;
    const Spot* spot = shown->spots[static_cast<std::size_t>(*next)].get();
    if (!spot) return;
    // The hand's bob rests where the hand stands: it starts again from the new place.
    engine::Animator* bob = object().getComponent<engine::Animator>();
    if (bob) bob->setPlaying(false);
    engine::Vec3 at = spot->object().position() + offset;
    at.z = object().position().z;  // in front of the board, as the scene put it
    object().setPosition(at);
    if (bob) bob->setPlaying(true);
}

}  // namespace moonshift
