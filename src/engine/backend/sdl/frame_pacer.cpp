#include "engine/backend/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
constexpr double kUnknownRefreshHz = 60;
constexpr int kFastestDisplayHz = 1000;
}  // namespace

double frameInterval(int refreshHz) {
    const double hz = refreshHz > 0 && refreshHz <= kFastestDisplayHz ? refreshHz : kUnknownRefreshHz;
    return 1.0 / hz;
}

void FramePacer::setInterval(double interval) {
    interval_ = std::isfinite(interval) && interval > 0 ? interval : frameInterval(0);
}

double FramePacer::sleepAfter(double now) {
    // The grid begins where the first frame ends.
    if (!due_) {
        due_ = now;
        return 0;
    }
    double next = *due_ + interval_;
    // A whole frame behind: a new grid from now. More than a frame ahead only happens when the clock
    // went back or the rate changed: the next frame is one interval away.
    if (now >= next + interval_) next = now;
    else if (next - now > interval_) next = now + interval_;
    due_ = next;
    return std::max(0.0, next - now);
}

}  // namespace engine::sdl
