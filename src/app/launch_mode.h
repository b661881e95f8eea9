// The intro's launch pad on its own (--launch): the countdown, the rocket and the way to the star map.
#pragma once

#include "app/options.h"

namespace app {

// The main scene without its start-up glide, the camera on the launch pad where the intro stands.
int runLaunchMode(const Options& options);

}  // namespace app
