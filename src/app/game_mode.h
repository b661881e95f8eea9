// The normal start of the game (no mode option): the main scene, the glide to the planet played
// last and the star map.
#pragma once

#include "app/options.h"

namespace app {

// Opens the session, loads the main scene, starts it and runs it; returns the exit code. Broken scene
// data throws engine::SceneDataError naming the file, the field and the fault.
int runGameMode(const Options& options);

}  // namespace app
