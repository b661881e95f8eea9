#include "app/game_mode.h"

#include "app/session.h"
#include "flow/game_start.h"
#include "scene/game_components.h"

namespace app {

int runGameMode(const Options& options) {
    // The main scene's check reads every level file its buttons and the random mode's pool name.
    auto session = openSession(options, registerGameComponents,
                               {moonshift::kStartScene, moonshift::kMainScene, moonshift::kTutorialsScene});
    moonshift::startGame(*session->scene, *session->templates, options.language, options.board);
    return session->run();
}

}  // namespace app
