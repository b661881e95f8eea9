// Registers every component of the game that scene data may name: the board, the game flow, the
// star map with its progress, and the sound.
#pragma once

#include "engine/scene/component_registry.h"

void registerGameComponents(engine::ComponentRegistry& registry);
