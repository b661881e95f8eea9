// Reads a sound description (the format is described in README.md) into a Description.
#pragma once

#include <string>

#include "synth/description.h"

namespace synth {

// `fileName` is only used in error messages. Throws SynthError naming the file and line.
Description parseDescription(const std::string& text, const std::string& fileName);

// Reads and parses the file at `path`; a missing or unreadable file is a SynthError too.
Description loadDescription(const std::string& path);

}  // namespace synth
