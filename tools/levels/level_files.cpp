// The level files of one folder, in name order.
#include "level_files.h"

#include <algorithm>

namespace levels {

std::vector<std::filesystem::path> levelFilesIn(const std::string& folder, std::error_code& error) {
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace levels
