// Lists the files of a folder, for tools and the gallery.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Names (not paths) of the regular files in `dir` ending with `suffix`, sorted; empty when the
// folder cannot be read.
std::vector<std::string> listFiles(const std::string& dir, const std::string& suffix);

}  // namespace engine
