/*
 * Turns the arguments of a folder command into one filled FolderCommand, or prints a single
 * complaint with the usage to stderr and gives nothing. Options and the folder may come in any
 * order, and the folder is read only after all arguments have been accepted. A caller that gets a
 * value can therefore go straight to the file list, though that list may be empty.
 */
#include "folder_command.h"

#include <cstdio>
#include <system_error>

#include "level_files.h"
#include "usage.h"

namespace levels {

std::optional<FolderCommand> readFolderCommand(const char* command, const std::vector<std::string>& arguments,
                                               bool allowVerbose) {
    FolderCommand read;
    bool haveFolder = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--randomize") {
            // A command that does not allow --verbose lets it fall through to the unknown option
            // branch below.
            read.randomize = true;
        } else if (allowVerbose && argument == "--verbose") {
            read.verbose = true;
        } else if (argument == "--seeds") {
            // The bounds test comes first, so a trailing --seeds without a value ends in the same
            // complaint as a malformed number.
            const auto value = i + 1 < arguments.size() ? parseCount(arguments[i + 1]) : std::nullopt;
            if (!value || *value == 0 || *value > 100000) {
                std::fprintf(stderr, "moonshift-levels %s: --seeds needs a number from 1 to 100000\n%s", command,
                             kUsage);
                return std::nullopt;
            }
            read.seeds = *value;
            // Steps over the value just read, which would otherwise be taken for the folder on the
            // next round.
            ++i;
        } else if (!argument.empty() && argument[0] == '-') {
            std::fprintf(stderr, "moonshift-levels %s: unknown option '%s'\n%s", command, argument.c_str(), kUsage);
            return std::nullopt;
        } else if (haveFolder) {
            std::fprintf(stderr, "moonshift-levels %s: one folder at a time\n%s", command, kUsage);
            return std::nullopt;
        } else {
            read.folder = argument;
            haveFolder = true;
        }
    }
    if (!haveFolder) {
        std::fprintf(stderr, "moonshift-levels %s: which folder?\n%s", command, kUsage);
        return std::nullopt;
    }
    std::error_code error;
    read.files = levelFilesIn(read.folder, error);
    // Listing reports failure through the error code, so it has to be tested before the list is
    // used: a folder that fails to open also gives an empty list.
    if (error) {
        std::fprintf(stderr, "moonshift-levels %s: cannot read the folder %s: %s\n", command, read.folder.c_str(),
                     error.message().c_str());
        return std::nullopt;
    }
    return read;
}

}  // namespace levels
