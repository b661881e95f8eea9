// Registers the tutorials' components (typed texts, the level tutorial, the intro and its buttons).
#pragma once

#include "engine/scene/component_registry.h"

namespace moonshift {

void registerTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace moonshift
