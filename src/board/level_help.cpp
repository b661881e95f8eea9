// The player's help in a level on screen: a move taken back (the robot glides back the way it came)
// and a hint (the robot of the next move pulses, an arrow points to the free spot).
#include "audio/sound_effects.h"
#include "board/level.h"
#include "board/level_host.h"
#include "board/robot.h"
#include "board/spot.h"
#include "engine/scene/scene.h"
#include "game/game.h"

namespace moonshift {

bool Level::robotGliding() const {
    for (const auto& robot : robots_)
        if (robot && robot->isGliding()) return true;
    return false;
}

void Level::undo() {
    if (!isCurrent()) return;
    // A glide still on its way is never cut short by a take-back: refused as before play.
    const bool gliding = robotGliding();
    const game::UndoResult result = gliding ? session_->checkUndo() : game_->undo();
    Robot* robot = result.move ? robots_[static_cast<std::size_t>(result.move->robot)].get() : nullptr;
    if (!gliding && result.undone()) {
        if (robot) robot->glideTo(*spots[static_cast<std::size_t>(result.move->from)]);
        checkSpotAnimations();
        return;
    }
    if (robot) scene().startRoutine(robot->object(), robot->noMoveAnimation());
    else if (SoundEffects* sounds = scene().service<SoundEffects>()) sounds->playNogoSound();
}

void Level::askHint() {
    if (!isCurrent()) return;
    const game::HintAsked asked = game_->askHint();
    // Asked again for the hint on show: it shows again.
    if (asked == game::HintAsked::shown) hintShown_ = -1;
}

void Level::showHint() {
    const game::Hint& hint = session_->hint();
    hintShown_ = static_cast<int>(hint.state);
    hintMarker_.hide();
    if (hint.state == game::Hint::State::unavailable) {
        if (host_) host_->sayNoHint(hint.why == board::SolveStatus::limit);
        return;
    }
    if (hint.state != game::Hint::State::shown) return;
    Robot* robot = robotOn(hint.spot);
    const auto to = static_cast<std::size_t>(hint.to);
    if (robot && to < spots.size() && spots[to]) hintMarker_.show(scene(), object(), *robot, *spots[to]);
}

}  // namespace moonshift
