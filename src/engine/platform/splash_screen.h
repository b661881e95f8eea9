// Whether the platform's start-up splash screen still shows.
#pragma once

namespace engine {

// The desktop has none: false at once. (Phones show one while the game loads.)
bool splashScreenShowing();

}  // namespace engine
