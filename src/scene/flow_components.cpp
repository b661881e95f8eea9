#include "scene/flow_components.h"

#include "flow/back_key.h"
#include "flow/camera_resize.h"
#include "flow/camera_shake.h"
#include "flow/change_position.h"
#include "flow/counter.h"
#include "flow/game_manager.h"
#include "flow/gui_awards_and_buttons.h"
#include "flow/gui_counter.h"
#include "flow/screen_change_buttons.h"
#include "flow/ingame_plus_counter.h"
#include "flow/menu.h"
#include "flow/menu_button.h"
#include "flow/score_menu.h"
#include "flow/vorhang.h"

void registerFlowComponents(engine::ComponentRegistry& registry) {
    registry.add<GameManager>();
    registry.add<Vorhang>();
    registry.add<CameraResize>();
    registry.add<ChangePosition>();
    registry.add<CameraShake>();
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
    registry.add<ScoreMenu>();
}
