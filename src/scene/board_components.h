// Registers the components of the board and of the game flow that scene data may name.
#pragma once

#include "engine/scene/component_registry.h"

void registerBoardComponents(engine::ComponentRegistry& registry);
