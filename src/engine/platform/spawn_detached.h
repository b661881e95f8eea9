// Starts a program that runs on its own, without a shell, and reaps it when it ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SpawnResult {
    int pid = -1;       // the child's process id, or -1 when nothing was started
    std::string error;  // why nothing was started
};

// Starts argv[0], looked up on PATH, with argv as its argument list, exactly as given (no
// shell sees it). The call does not wait: a background thread reaps the child when it ends
// and then calls onExit, if given, with the wait status (or -1 when none could be had).
// The child gets default signal handling, its own process group and /dev/null as input.
SpawnResult spawnDetached(const std::vector<std::string>& argv, std::function<void(int status)> onExit = {});

}  // namespace engine
