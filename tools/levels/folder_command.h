// What the commands that walk a folder of level files (check, stats) read from their arguments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levels {

struct FolderCommand {
    std::string folder;
    std::uint64_t seeds = 20;
    bool randomize = false;
    bool verbose = false;                      // only where the command allows it
    std::vector<std::filesystem::path> files;  // the folder's level files, in name order
};

// Reads `FOLDER [--seeds N] [--randomize] [--verbose]` and lists the folder's level files. On a
// fault it prints it, naming `command`, with the usage, and gives nothing (the caller exits 2).
std::optional<FolderCommand> readFolderCommand(const char* command, const std::vector<std::string>& arguments,
                                               bool allowVerbose);

}  // namespace levels
