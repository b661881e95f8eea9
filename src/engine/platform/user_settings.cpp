// Glue between the data folder and the SQLite settings store.
#include "engine/platform/user_settings.h"

#include "engine/platform/data_dir.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/sqlite_settings_store.h"

namespace engine {

// When userDataDir gives back an empty string there is no folder to build a path from; leaving
// early also keeps the path below from becoming "/settings.sqlite", at the root of the file
// system.
std::unique_ptr<SettingsStore> openUserSettings(const std::string& app) {
    const std::string folder = userDataDir(app);
    if (folder.empty()) {
        log("settings: no data folder; keeping settings in memory for this run only");
        return std::make_unique<MemorySettingsStore>();
    }
    return SqliteSettingsStore::open(folder + "/" + kSettingsFileName);
}

}  // namespace engine
