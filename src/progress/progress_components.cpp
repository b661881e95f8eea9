/*
 * Lists the star map's component types for the registry it is given, and keeps no state of its
 * own. A new component that scene data should name needs its header and a line here.
 */
#include "progress/progress_components.h"

#include "progress/comets.h"
#include "progress/constellation.h"
#include "progress/daily_board_button.h"
#include "progress/erase_button.h"
#include "progress/level_button.h"
#include "progress/link_buttons.h"
#include "progress/mode_select.h"
#include "progress/progress_tracker.h"
#include "progress/random_mode_button.h"
#include "progress/score_menu.h"
#include "progress/smooth_follow.h"

namespace moonshift {

// Each class is a template argument of `add`, so its full definition is included above instead of
// a forward declaration.
void registerProgressComponents(engine::ComponentRegistry& registry) {
    registry.add<LevelButton>();
    registry.add<ModeSelect>();
    registry.add<GoToRandomModeButton>();
    registry.add<DailyBoardButton>();
    registry.add<ScoreMenu>();
    registry.add<ProgressTracker>();
    registry.add<Constellation>();
    registry.add<SmoothFollow>();
    registry.add<EraseButton>();
    registry.add<WebAddressButton>();
    registry.add<ProfileButton>();
    registry.add<AchievementsButton>();
    registry.add<Comets>();
    registry.add<CometFlight>();
}

}  // namespace moonshift
