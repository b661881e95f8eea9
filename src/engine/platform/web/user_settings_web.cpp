// In the browser the player's settings live in the page's local storage.
#include "engine/platform/user_settings.h"
#include "engine/platform/web/browser_settings_store.h"

namespace engine {

std::unique_ptr<SettingsStore> openUserSettings(const std::string& app) {
    return std::make_unique<BrowserSettingsStore>(app + "/");
}

}  // namespace engine
