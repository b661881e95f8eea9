// The game's store on the engine's settings store: the player's SQLite file on the desktop, the
// browser's storage on the web, a memory in tests.
#pragma once

#include <string>
#include <vector>

#include "game/progress_store.h"

namespace engine {
class SettingsStore;
}

namespace moonshift {

class SettingsProgressStore final : public game::ProgressStore {
public:
    // Without a store (a failed database) nothing is remembered, nothing is found, and every write
    // reports that it was not kept.
    explicit SettingsProgressStore(engine::SettingsStore* settings) : settings_(settings) {}

    std::optional<std::string> text(const std::string& key) const override;
    std::optional<int> number(const std::string& key) const override;
    std::optional<std::string> found(const std::string& key) const override;
    bool setText(const std::string& key, const std::string& value) override;
    bool setNumber(const std::string& key, int value) override;
    bool eraseAll() override;

    // The keys another copy of the game (another tab) changed since the last call.
    std::vector<std::string> takeChangedElsewhere();

private:
    engine::SettingsStore* settings_;
};

}  // namespace moonshift
