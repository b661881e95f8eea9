/*
 * Adds the component types of the game flow to the registry it is given, among them the screen
 * flow, the camera rig, the HUD, the menu, the counters and the awards panel. It creates no
 * component itself and keeps no state; the registry stays the caller's.
 */
#include "scene/flow_components.h"

#include "flow/awards_panel.h"
#include "flow/back_key.h"
#include "flow/board_code_notice.h"
#include "flow/camera_resize.h"
#include "flow/camera_rig.h"
#include "flow/countdown_button.h"
#include "flow/counter.h"
#include "flow/counter_pair.h"
#include "flow/counter_toggle_button.h"
#include "flow/curtain.h"
#include "flow/hud.h"
#include "flow/menu.h"
#include "flow/menu_button.h"
#include "flow/screen_change_buttons.h"
#include "flow/screen_flow.h"
#include "flow/screen_shape_position.h"
#include "flow/start_script.h"

// The type is the template argument of add, so a new flow component needs both its include above
// and a line in this list.
void registerFlowComponents(engine::ComponentRegistry& registry) {
    registry.add<moonshift::ScreenFlow>();
    registry.add<moonshift::CameraRig>();
    registry.add<moonshift::Hud>();
    registry.add<moonshift::Curtain>();
    registry.add<moonshift::CameraResize>();
    registry.add<moonshift::ScreenShapePosition>();
    registry.add<moonshift::Menu>();
    registry.add<moonshift::MenuButton>();
    registry.add<moonshift::BackKey>();
    registry.add<moonshift::BackToStarMapButton>();
    registry.add<moonshift::NextLevelButton>();
    registry.add<moonshift::RestartButton>();
    registry.add<moonshift::Counter>();
    registry.add<moonshift::CounterPair>();
    registry.add<moonshift::CounterToggleButton>();
    registry.add<moonshift::AwardsPanel>();
    registry.add<moonshift::BoardCodeNotice>();
    registry.add<moonshift::StartScript>();
    registry.add<moonshift::CountdownButton>();
}
