/*
 * Reads the /proc/self/exe link through an error code, so a failed read gives "" instead of
 * throwing.
 */
#include "engine/platform/executable_path.h"

#include <filesystem>
#include <system_error>

namespace engine {

std::string executablePath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

}  // namespace engine
