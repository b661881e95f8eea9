#include "app/launch_mode.h"

#include "app/session.h"
#include "bridge/game_host.h"
#include "engine/scene/scene_data_error.h"
#include "flow/camera_rig.h"
#include "flow/game_start.h"
#include "flow/screen_flow.h"
#include "game/game.h"
#include "scene/game_components.h"

namespace app {

namespace {

constexpr const char* kLaunchFile = "scenes/launch.json";
constexpr const char* kLaunchPad = "LaunchPad";
// Where the intro's screens stand, left of the star map.
constexpr engine::Vec3 kIntroSpot{-150, 0, 0};

}  // namespace

int runLaunchMode(const Options& options) {
    auto session =
        openSession(options, registerGameComponents, {moonshift::kMainScene, moonshift::kTutorialsScene, kLaunchFile});
    engine::Scene& scene = *session->scene;
    session->templates->loadScene(moonshift::kMainScene, scene);
    auto* flow = scene.service<moonshift::ScreenFlow>();
    if (!flow) throw engine::SceneDataError(moonshift::kMainScene, "objects", "the main scene needs a ScreenFlow");
    flow->hideMenus();
    // The pad is the intro's last part, shown without the intro's earlier screens.
    moonshift::gameOf(scene).screens().begin(game::Screen::intro);
    engine::instantiate(scene, session->templates->get(kLaunchFile, kLaunchPad), kIntroSpot, 0);
    if (auto* rig = scene.service<moonshift::CameraRig>()) rig->jumpTo({kIntroSpot.x, kIntroSpot.y, -50});
    return session->run();
}

}  // namespace app
