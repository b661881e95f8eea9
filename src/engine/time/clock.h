// Game time, advanced by the frame loop only: nothing in the game reads the wall clock.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
    double now = 0;           // seconds since the scene started
    float delta = 0;          // length of the current frame
    std::uint64_t frame = 0;  // number of the current frame, from 1

    void advance(float dt) {
        delta = dt;
        now += dt;
        ++frame;
    }
};

// Waits end once the clock has reached their time, give or take rounding of summed frame steps.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace engine
