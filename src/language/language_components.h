// Registers the components of the languages that scene data may name.
#pragma once

#include "engine/scene/component_registry.h"

namespace moonshift {

void registerLanguageComponents(engine::ComponentRegistry& registry);

}  // namespace moonshift
