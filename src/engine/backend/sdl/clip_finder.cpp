/*
 * Looks up a clip by joining its name to each folder in turn and returning the first path that is
 * a regular file.
 */
#include "engine/backend/sdl/clip_finder.h"

#include <filesystem>

namespace engine::sdl {

std::string ClipFinder::find(const std::string& clip) const {
    if (clip.empty()) return "";
    for (const std::string& folder : folders_) {
        const std::filesystem::path path = std::filesystem::path(folder) / clip;
        // With an error code, a missing or unreadable folder counts as no match instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
    return "";
}

std::string ClipFinder::foldersText() const {
    if (folders_.empty()) return "(no sound folder)";
    std::string out;
    for (const std::string& f : folders_) out += (out.empty() ? "" : ", ") + f;
    return out;
}

}  // namespace engine::sdl
