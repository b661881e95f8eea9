// Wall-clock deadlines for tests that wait on other threads or processes: each is scaled by
// MOONSHIFT_TEST_TIME_SCALE (default 1), which a loaded machine (CI) raises so that a slow run is
// not taken for a hung one. Game time never needs it: tests step the game's own clock.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace test_support {

inline double testTimeScale() {
    const char* text = std::getenv("MOONSHIFT_TEST_TIME_SCALE");
    if (!text || !*text) return 1.0;
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    if (*end != '\0' || !std::isfinite(scale) || scale < 1 || scale > 100)
        throw std::invalid_argument("MOONSHIFT_TEST_TIME_SCALE must be a number from 1 to 100, not \"" +
                                    std::string(text) + "\"");
    return scale;
}

// A deadline of `seconds` on an unloaded machine.
inline std::chrono::milliseconds deadline(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * testTimeScale() * 1000)));
}

// The same for timeout(1) in a shell command: "timeout 120" on an unloaded machine.
inline std::string timeoutCommand(double seconds) {
    return "timeout " + std::to_string(static_cast<long long>(std::ceil(seconds * testTimeScale()))) + " ";
}

}  // namespace test_support
