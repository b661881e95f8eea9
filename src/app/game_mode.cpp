#include "app/game_mode.h"

#include "app/session.h"
#include "engine/scene/scene.h"
#include "flow/game_start.h"
#include "language/language_manager.h"
#include "scene/game_components.h"

namespace app {

int runGameMode(const Options& options) {
    auto session = openSession(options, registerGameComponents, {moonshift::kMainScene});
    moonshift::startMainScene(*session->scene, *session->templates);
    if (options.language)
        if (auto* languages = session->scene->service<moonshift::LanguageManager>())
            languages->startIn(*options.language);
    return session->run();
}

}  // namespace app
