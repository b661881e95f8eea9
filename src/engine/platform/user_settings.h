// Opens the player's settings store in the player's data folder.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/settings_store.h"

namespace engine {

// The file name of the settings database inside the data folder.
inline constexpr const char* kSettingsFileName = "settings.sqlite";

// userDataDir(app) + "/settings.sqlite" through SqliteSettingsStore::open; an in-memory store
// (logged) when there is no data folder. Never null.
std::unique_ptr<SettingsStore> openUserSettings(const std::string& app);

}  // namespace engine
