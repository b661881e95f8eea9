// Registers the components of the game flow (screens, curtain, camera, menus, counters, awards) that scene data may
// name.
#pragma once

#include "engine/scene/component_registry.h"

namespace moonshift {

void registerFlowComponents(engine::ComponentRegistry& registry);

}  // namespace moonshift
