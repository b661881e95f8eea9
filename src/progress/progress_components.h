// Registers the components of the star map and the saved progress that scene data may name.
#pragma once

#include "engine/scene/component_registry.h"

namespace moonshift {

void registerProgressComponents(engine::ComponentRegistry& registry);

}  // namespace moonshift
