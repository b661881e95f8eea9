#include "app/settings_probe_web.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <vector>

#include "engine/platform/settings_store.h"

namespace {

engine::SettingsStore* probed = nullptr;
std::string answer;  // the last answer, alive until the next call

const char* joined(const std::vector<std::string>& keys) {
    answer.clear();
    for (const std::string& key : keys) answer += key + "\n";
    return answer.c_str();
}

}  // namespace

namespace app {
void probeSettings(engine::SettingsStore* store) { probed = store; }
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
}
#else
namespace app {
void probeSettings(engine::SettingsStore*) {}
}  // namespace app
#endif
