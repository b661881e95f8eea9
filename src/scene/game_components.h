// Registers every component of the game that scene data may name, each layer's own: the board, the
// sound, the languages, the star map with its progress, the tutorials and the game flow.
#pragma once

#include "engine/scene/component_registry.h"

void registerGameComponents(engine::ComponentRegistry& registry);
