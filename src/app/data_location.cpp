/*
 * Picks the data folders by looking on disk for an installed copy, with the build's paths as the
 * fallback. The two folders are chosen separately: a given data folder leaves generatedDir on the
 * installed or built one.
 */
#include "app/data_location.h"

#include <filesystem>
#include <system_error>

namespace app {

std::string installedDataDir(const std::string& executable) {
    if (executable.empty()) return std::string();
    namespace fs = std::filesystem;
    // For /usr/bin/moonshift this is /usr/share/moonshift: one parent_path drops the file name,
    // the other drops bin.
    const fs::path folder = fs::path(executable).parent_path().parent_path() / "share" / "moonshift";
    // With an error code, a failed lookup counts as not installed instead of throwing.
    std::error_code error;
    // A bare share/moonshift (another program's, or a half-removed install) is no data of ours.
    if (!fs::is_regular_file(folder / "scenes" / "start.json", error)) return std::string();
    return folder.lexically_normal().string();
}

DataLocation locateData(const std::string& given, const std::string& executable, const std::string& builtData,
                        const std::string& builtGenerated) {
    DataLocation where;
    const std::string installed = installedDataDir(executable);
    where.generatedDir = installed.empty() ? builtGenerated : installed;
    if (!given.empty()) {
        where.dataDir = given;
        where.from = "--data";
    } else if (!installed.empty()) {
        where.dataDir = installed;
        where.from = "beside the game";
    } else {
        where.dataDir = builtData;
        where.from = "the build's";
    }
    return where;
}

}  // namespace app
