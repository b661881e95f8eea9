// Registers the board's scene components that scene data may name: the level, its spots, robots, lines and decorations,
// the palette and the pools they are made from.
#pragma once

#include "engine/scene/component_registry.h"

namespace moonshift {

void registerBoardComponents(engine::ComponentRegistry& registry);

}  // namespace moonshift
