#include "app/settings_probe_web.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <vector>

#include "bridge/game_host.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "game/game.h"

namespace {

engine::SettingsStore* probed = nullptr;
engine::Scene* probedScene = nullptr;
std::string answer;  // the last answer, alive until the next call

const char* joined(const std::vector<std::string>& keys) {
    answer.clear();
    for (const std::string& key : keys) answer += key + "\n";
    return answer.c_str();
}

}  // namespace

namespace app {
void probeSettings(engine::SettingsStore* store) { probed = store; }
void probeScene(engine::Scene* scene) { probedScene = scene; }
}  // namespace app

extern "C" {

// "absent", "i:<int>" or "s:<text>", as the game would read the key now.
EMSCRIPTEN_KEEPALIVE const char* moonshiftProbeGet(const char* key) {
    if (!probed || !probed->hasKey(key)) return "absent";
    const std::string text = probed->getString(key, "\x01");
    answer = text != "\x01" ? "s:" + text : "i:" + std::to_string(probed->getInt(key));
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void moonshiftProbeSetString(const char* key, const char* value) {
    if (probed) probed->setString(key, value);
}

EMSCRIPTEN_KEEPALIVE int moonshiftProbeLastWriteFailed() { return probed && probed->lastWriteFailed() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* moonshiftProbeChanged() {
    return joined(probed ? probed->takeChangedElsewhere() : std::vector<std::string>{});
}

EMSCRIPTEN_KEEPALIVE const char* moonshiftProbeDamaged() {
    return joined(probed ? probed->damagedKeys() : std::vector<std::string>{});
}

// The screen the game shows ("the star map", "a level", ...), with " (changing)" while a change of
// screen runs: what a test waits on before it taps.
EMSCRIPTEN_KEEPALIVE const char* moonshiftProbeScreen() {
    if (!probedScene) return "no scene";
    const game::ScreenMachine& screens = moonshift::gameOf(*probedScene).screens();
    answer = std::string(game::screenName(screens.screen())) + (screens.changing() ? " (changing)" : "");
    return answer.c_str();
}
}
#else
namespace app {
void probeSettings(engine::SettingsStore*) {}
void probeScene(engine::Scene*) {}
}  // namespace app
#endif
