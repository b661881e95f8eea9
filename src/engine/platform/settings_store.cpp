// Anchors the settings store's virtual table in one translation unit.
#include "engine/platform/settings_store.h"

namespace engine {

SettingsStore::~SettingsStore() = default;

}  // namespace engine
