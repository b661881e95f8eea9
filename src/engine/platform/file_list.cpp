/*
 * Walks one folder without descending into it, keeps the regular files whose names end in the
 * suffix, and sorts them because directory order is unspecified.
 */
#include "engine/platform/file_list.h"

#include <algorithm>
#include <filesystem>

namespace engine {

std::vector<std::string> listFiles(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        // The length test must come first: for a name shorter than the suffix the subtraction
        // would wrap around.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
