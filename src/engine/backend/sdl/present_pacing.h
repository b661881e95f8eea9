// Whether the desktop backend paces its frames, and how long it sleeps after each present: from the
// start when the renderer has no vertical sync, after the first frames when they show that presents
// return at once anyway, while the window is minimised, and never without a display.
#pragma once

#include <optional>

#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/vsync_probe.h"

namespace engine::sdl {

class PresentPacing {
public:
    enum class Renderer {
        NoDisplay,  // the dummy driver: tests and screenshots run as fast as they can
        NoVsync,    // the renderer offers no vertical sync
        Vsync,      // the renderer says it waits for the display; the probe checks
    };

    PresentPacing(Renderer renderer, double interval);

    // After each present, at `now` (seconds on a steady clock): the seconds to sleep.
    double afterPresent(double now, bool windowHidden);
    // After a frame that presented nothing (the screen stays as it was): the seconds to sleep, so
    // such frames keep the display's rate though no present waits for it. None without a display.
    double afterKeptFrame(double now);
    // The display's rate changed (the window went to another display).
    void setInterval(double interval) { pacer_.setInterval(interval); }

    bool pacing() const { return state_ == State::On; }
    // Anything but the dummy driver, which runs flat out.
    bool hasDisplay() const { return state_ != State::Never; }
    bool probing() const { return state_ == State::Probing; }

private:
    enum class State { Never, Off, Probing, On } state_;
    FramePacer pacer_;
    VsyncProbe probe_;
    std::optional<double> lastPresent_;  // while probing
};

}  // namespace engine::sdl
