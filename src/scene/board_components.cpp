/*
 * Adds the component types of the board, its pieces and their motions to the registry it is given,
 * together with the sound effects, the screen flow and the camera rig. The function keeps no state
 * of its own and only makes one add call per type.
 */
#include "scene/board_components.h"

#include "audio/sound_effects.h"
#include "board/animator_delay.h"
#include "board/board_pieces.h"
#include "board/decoration.h"
#include "board/follow_position.h"
#include "board/level.h"
#include "board/level_status_text.h"
#include "board/line.h"
#include "board/motion.h"
#include "board/palette.h"
#include "board/robot.h"
#include "board/spot.h"
#include "flow/camera_rig.h"
#include "flow/screen_flow.h"

void registerBoardComponents(engine::ComponentRegistry& registry) {
    registry.add<moonshift::Palette>();
    registry.add<moonshift::Spot>();
    registry.add<moonshift::Robot>();
    registry.add<moonshift::Level>();
    registry.add<moonshift::Line>();
    registry.add<moonshift::BoardPieces>();
    registry.add<moonshift::Decoration>();
    registry.add<moonshift::Bob>();
    registry.add<moonshift::Sway>();
    registry.add<moonshift::Rock>();
    registry.add<moonshift::HopMotion>();
    registry.add<moonshift::AnimatorDelay>();
    registry.add<moonshift::LevelStatusText>();
    registry.add<moonshift::FollowPosition>();
    // The one type in this list that lives outside the moonshift namespace.
    registry.add<SoundEffects>();
    // ScreenFlow and CameraRig are also added by registerFlowComponents, so a change to either
    // registration concerns both functions.
    registry.add<moonshift::ScreenFlow>();
    registry.add<moonshift::CameraRig>();
}
