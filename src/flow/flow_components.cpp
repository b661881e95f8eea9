/*
 * Fills a component registry with the types of the game flow, so that scene data can create them
 * by name; it has to run before a scene that names them is loaded.
 */
#include "flow/flow_components.h"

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
#include "flow/fault_notice.h"
#include "flow/hud.h"
#include "flow/menu.h"
#include "flow/menu_button.h"
#include "flow/play_help.h"
#include "flow/save_notice.h"
#include "flow/screen_change_buttons.h"
#include "flow/screen_flow.h"
#include "flow/screen_shape_position.h"
#include "flow/settings_controls.h"
#include "flow/start_script.h"
#include "flow/typed_note.h"
#include "ui/slider.h"

namespace moonshift {

void registerFlowComponents(engine::ComponentRegistry& registry) {
    // startMainScene needs this one: it throws when the loaded main scene provides no ScreenFlow.
    registry.add<ScreenFlow>();
    registry.add<CameraRig>();
    registry.add<Hud>();
    registry.add<Curtain>();
    registry.add<CameraResize>();
    registry.add<ScreenShapePosition>();
    registry.add<Menu>();
    registry.add<MenuButton>();
    registry.add<BackKey>();
    registry.add<BackToStarMapButton>();
    registry.add<NextLevelButton>();
    registry.add<RestartButton>();
    registry.add<Counter>();
    registry.add<CounterPair>();
    // Its scene data refers to a CounterPair, so the two types are needed together.
    registry.add<CounterToggleButton>();
    registry.add<AwardsPanel>();
    registry.add<BoardCodeNotice>();
    // startGame looks for this type after loading the start scene and hands it the language and
    // board code.
    registry.add<StartScript>();
    registry.add<CountdownButton>();
    registry.add<FaultNotice>();
    // Declared in the notice's own header; its tap is what calls the notice's goOn.
    registry.add<FaultNoticeButton>();
    registry.add<UndoButton>();
    registry.add<HintButton>();
    registry.add<PlayHelp>();
    registry.add<TypedNote>();
    // A general control from the ui folder, registered here along with the flow's own types.
    registry.add<Slider>();
    registry.add<VolumeSlider>();
    registry.add<SettingChoice>();
    registry.add<SaveNotice>();
}

}  // namespace moonshift
