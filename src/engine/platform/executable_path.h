// The running program's own file, so that an installed game finds what was installed beside it.
#pragma once

#include <string>

namespace engine {

// The absolute path of the running executable (symbolic links resolved); "" where the system
// does not say (the browser).
std::string executablePath();

}  // namespace engine
