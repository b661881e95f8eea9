/*
 * Adds the star map's component types to the caller's registry, one add per type: its buttons and
 * camera follow, the score panel, the progress tracker, the constellations and the comets.
 */
#include "scene/progress_components.h"

#include "audio/music.h"
#include "audio/mute_button.h"
#include "progress/comets.h"
#include "progress/constellation.h"
#include "progress/erase_button.h"
#include "progress/level_button.h"
#include "progress/link_buttons.h"
#include "progress/mode_select.h"
#include "progress/progress_tracker.h"
#include "progress/random_mode_button.h"
#include "progress/score_menu.h"
#include "progress/smooth_follow.h"

void registerProgressComponents(engine::ComponentRegistry& registry) {
    registry.add<moonshift::LevelButton>();
    registry.add<moonshift::ModeSelect>();
    registry.add<moonshift::GoToRandomModeButton>();
    registry.add<moonshift::ScoreMenu>();
    registry.add<moonshift::ProgressTracker>();
    registry.add<moonshift::Constellation>();
    registry.add<moonshift::SmoothFollow>();
    // Music and its mute button are declared under audio/ but registered with this group, so the
    // folder of a header does not tell which list holds its type.
    registry.add<moonshift::Music>();
    registry.add<moonshift::MuteButton>();
    registry.add<moonshift::EraseButton>();
    registry.add<moonshift::WebAddressButton>();
    registry.add<moonshift::ProfileButton>();
    registry.add<moonshift::AchievementsButton>();
    registry.add<moonshift::Comets>();
    registry.add<moonshift::CometFlight>();
}
