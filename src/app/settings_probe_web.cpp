#include "app/settings_probe_web.h"

#include "engine/platform/settings_store.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <utility>
#include <vector>

#include "bridge/game_host.h"
#include "engine/scene/scene.h"
#include "game/game.h"

namespace {

// Every change another tab made reaches both the game and the checks, each once.
class ProbedStore final : public engine::SettingsStore {
public:
    explicit ProbedStore(std::unique_ptr<engine::SettingsStore> inner) : inner_(std::move(inner)) {}

    bool hasKey(const std::string& key) const override { return inner_->hasKey(key); }
    int getInt(const std::string& key, int fallback) const override { return inner_->getInt(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return inner_->getString(key, fallback);
    }
    void setInt(const std::string& key, int value) override { inner_->setInt(key, value); }
    void setString(const std::string& key, const std::string& value) override { inner_->setString(key, value); }
    void deleteAll() override { inner_->deleteAll(); }
    bool lastWriteFailed() const override { return inner_->lastWriteFailed(); }
    std::vector<std::string> damagedKeys() const override { return inner_->damagedKeys(); }
    std::optional<std::string> damagedValue(const std::string& key) const override { return inner_->damagedValue(key); }

    std::vector<std::string> takeChangedElsewhere() override {
        pull();
        return std::exchange(forGame_, {});
    }
    std::vector<std::string> takeChangedForChecks() {
        pull();
        return std::exchange(forChecks_, {});
    }

private:
    void pull() {
        for (const std::string& key : inner_->takeChangedElsewhere()) {
            forGame_.push_back(key);
            forChecks_.push_back(key);
        }
    }

    std::unique_ptr<engine::SettingsStore> inner_;
    std::vector<std::string> forGame_, forChecks_;
};

ProbedStore* probed = nullptr;
engine::Scene* probedScene = nullptr;
std::string answer;  // the last answer, alive until the next call

const char* joined(const std::vector<std::string>& keys) {
    answer.clear();
    for (const std::string& key : keys) answer += key + "\n";
    return answer.c_str();
}

}  // namespace

namespace app {
std::unique_ptr<engine::SettingsStore> probeSettings(std::unique_ptr<engine::SettingsStore> store) {
    auto made = std::make_unique<ProbedStore>(std::move(store));
    probed = made.get();
    return made;
}
void probeScene(engine::Scene* scene) { probedScene = scene; }
}  // namespace app

extern "C" {

// "absent", "i:<int>" or "s:<text>", as the game would read the key now.
EMSCRIPTEN_KEEPALIVE const char* moonshiftProbeGet(const char* key) {
    if (!probed || !probed->hasKey(key)) return "absent";
    const std::string text = probed->getString(key, "\x01");
    answer = text != "\x01" ? "s:" + text : "i:" + std::to_string(probed->getInt(key, 0));
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void moonshiftProbeSetString(const char* key, const char* value) {
    if (probed) probed->setString(key, value);
}

EMSCRIPTEN_KEEPALIVE int moonshiftProbeLastWriteFailed() { return probed && probed->lastWriteFailed() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* moonshiftProbeChanged() {
    return joined(probed ? probed->takeChangedForChecks() : std::vector<std::string>{});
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
std::unique_ptr<engine::SettingsStore> probeSettings(std::unique_ptr<engine::SettingsStore> store) { return store; }
void probeScene(engine::Scene*) {}
}  // namespace app
#endif
