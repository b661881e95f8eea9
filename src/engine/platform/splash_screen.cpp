/*
 * Always answers false, so a caller waiting for the splash never waits.
 */
#include "engine/platform/splash_screen.h"

namespace engine {

bool splashScreenShowing() { return false; }

}  // namespace engine
