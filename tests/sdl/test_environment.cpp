// Run directly (not through CTest) the suite still draws on the dummy video driver and plays on
// the dummy sound driver, unless the caller chose drivers.
#include <cstdlib>

namespace {

const bool kDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
