// Registers the music and the sound effects that scene data may name.
#pragma once

#include "engine/scene/component_registry.h"

namespace moonshift {

void registerAudioComponents(engine::ComponentRegistry& registry);

}  // namespace moonshift
