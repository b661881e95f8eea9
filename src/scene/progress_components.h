// Registers the components of the star map, the saved progress and the music that scene data may name.
#pragma once

#include "engine/scene/component_registry.h"

void registerProgressComponents(engine::ComponentRegistry& registry);
