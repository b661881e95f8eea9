// The level files of one folder, in name order.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace levels {

// Every `*.json` file directly in `folder`, sorted; `error` is set when the folder cannot be read.
std::vector<std::filesystem::path> levelFilesIn(const std::string& folder, std::error_code& error);

}  // namespace levels
