/*
 * Loads one of the two opening scenes, then hands over to a component found in it, which carries
 * the start further.
 */
#include "flow/game_start.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_data_error.h"
#include "engine/scene/template.h"
#include "flow/screen_flow.h"
#include "flow/start_script.h"

namespace moonshift {

ScreenFlow& startMainScene(engine::Scene& scene, engine::TemplateLibrary& library) {
    library.loadScene(kMainScene, scene);
    ScreenFlow* flow = scene.service<ScreenFlow>();
    if (!flow) throw engine::SceneDataError(kMainScene, "objects", "the main scene needs a ScreenFlow");
    // Runs on the flow's own object; the caller gets the flow back without waiting for the star
    // map.
    scene.startRoutine(flow->object(), flow->startToStarMap());
    return *flow;
}

void startGame(engine::Scene& scene, engine::TemplateLibrary& library, std::optional<int> language,
               const std::string& boardCode) {
    library.loadScene(kStartScene, scene);
    // These can be set only once loading has made the StartScript; without one they are dropped.
    if (StartScript* start = scene.findComponent<StartScript>()) {
        start->startLanguage = language;
        start->startBoard = boardCode;
    }
}

}  // namespace moonshift
