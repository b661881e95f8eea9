#include "scene/flow_components.h"

#include "flow/back_key.h"
#include "flow/camera_resize.h"
#include "flow/change_position.h"
#include "flow/counter.h"
#include "flow/camera_rig.h"
#include "flow/gui_awards_and_buttons.h"
#include "flow/gui_counter.h"
#include "flow/screen_change_buttons.h"
#include "flow/ingame_plus_counter.h"
#include "flow/menu.h"
#include "flow/menu_button.h"
#include "flow/curtain.h"
#include "flow/hud.h"
#include "flow/screen_flow.h"

void registerFlowComponents(engine::ComponentRegistry& registry) {
    registry.add<moonshift::ScreenFlow>();
    registry.add<moonshift::CameraRig>();
    registry.add<moonshift::Hud>();
    registry.add<moonshift::Curtain>();
    registry.add<CameraResize>();
    registry.add<ChangePosition>();
    registry.add<Menu>();
    registry.add<MenuButton>();
    registry.add<BackKey>();
    registry.add<moonshift::BackToStarMapButton>();
    registry.add<moonshift::NextLevelButton>();
    registry.add<moonshift::RestartButton>();
    registry.add<Counter>();
    registry.add<GUICounter>();
    registry.add<Ingame_PlusCounter>();
    registry.add<GUIAwardsAndButtons>();
}
