// Finds a sound clip's file in the sound folders, the first folder that has it winning.
#pragma once

#include <string>
#include <vector>

namespace engine::sdl {

class ClipFinder {
public:
    explicit ClipFinder(std::vector<std::string> folders) : folders_(std::move(folders)) {}
    // The clip's path, or empty when no folder has it.
    std::string find(const std::string& clip) const;
    // "a, b" for messages.
    std::string foldersText() const;

private:
    std::vector<std::string> folders_;
};

}  // namespace engine::sdl
