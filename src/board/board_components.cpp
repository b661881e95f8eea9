/*
 * Hands the board's component types to the registry it is given, with one add call per type. It
 * keeps no state of its own.
 */
#include "board/board_components.h"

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

namespace moonshift {

// A new component that scene data is to name needs its add line here and its header above.
// HintMarker has none, being a plain class rather than an engine::Component.
void registerBoardComponents(engine::ComponentRegistry& registry) {
    registry.add<Palette>();
    registry.add<Spot>();
    registry.add<Robot>();
    registry.add<Level>();
    registry.add<Line>();
    registry.add<BoardPieces>();
    registry.add<Decoration>();
    registry.add<Bob>();
    registry.add<Sway>();
    registry.add<Rock>();
    registry.add<HopMotion>();
    registry.add<AnimatorDelay>();
    registry.add<LevelStatusText>();
    registry.add<FollowPosition>();
}

}  // namespace moonshift
