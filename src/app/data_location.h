// Where the game finds its data: beside its own executable once installed (../share/moonshift),
// in the source and build trees when run from a build, or wherever --data says.
#pragma once

#include <string>

namespace app {

struct DataLocation {
    std::string dataDir;       // scene data, levels, art, fonts list
    std::string generatedDir;  // what the build makes (its sound/ holds the rendered clips)
    std::string from;          // why these: "--data", "beside the game" or "the build's"
};

// The installed data folder for an executable at `executable`: <its folder>/../share/moonshift,
// when that holds the start scene; "" otherwise.
std::string installedDataDir(const std::string& executable);

// `given` (--data) wins for the data; an installed copy beside `executable` comes next and also holds
// the rendered clips; otherwise the build's folders, `builtData` and `builtGenerated`.
DataLocation locateData(const std::string& given, const std::string& executable, const std::string& builtData,
                        const std::string& builtGenerated);

}  // namespace app
