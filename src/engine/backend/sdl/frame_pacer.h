// Frame pacing for a display that does not hold presents back (no vertical sync): how long to sleep
// after each frame so that frames begin on a steady grid at the display's rate, instead of as fast
// as the processor can draw them.
#pragma once

#include <optional>

namespace engine::sdl {

// Seconds between frames at a display's refresh rate in Hz; 60 Hz when the rate is unknown (SDL
// reports 0) or beyond any real display.
double frameInterval(int refreshHz);

class FramePacer {
public:
    explicit FramePacer(double interval) { setInterval(interval); }

    // Called at the end of a frame with `now` in seconds on a steady clock; returns the seconds to
    // sleep before the next frame begins (none after the first: the grid begins there). A frame late by less than one
    // interval keeps the grid (the next frame starts at once, the one after on time again); a longer stall starts a new
    // grid from now, so the frames it missed are dropped rather than drawn in a burst.
    double sleepAfter(double now);

    void setInterval(double interval);
    double interval() const { return interval_; }

private:
    double interval_ = 1.0 / 60;
    std::optional<double> due_;  // when the frame that just ran was due
};

}  // namespace engine::sdl
