// One soak: the shipped game on the headless backend, played with random taps, drags, keys, menu
// use, restarts, level changes and window resizes for a span of game time, checked every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace soak {

struct SoakOptions {
    std::string dataDir;
    double gameSeconds = 3600;
    std::uint64_t seed = 1;
    // Called about once a simulated minute with the game time reached.
    std::function<void(double gameSeconds)> progress;
};

struct SoakReport {
    double gameSeconds = 0;
    long long frames = 0;
    int levelsStarted = 0;
    int levelsSolved = 0;
    long rssStartKiB = 0;  // once the first level has been played
    long rssEndKiB = 0;
    std::vector<std::string> faults;  // each with the game time it was found at
};

SoakReport runSoak(const SoakOptions& options);

}  // namespace soak
