#include "engine/backend/sdl/present_pacing.h"

#include <cmath>
#include <string>

#include "engine/platform/log.h"

namespace engine::sdl {

namespace {
std::string rate(double interval) { return std::to_string(std::lround(1 / interval)) + " Hz"; }
}  // namespace

PresentPacing::PresentPacing(Renderer renderer, double interval) : pacer_(interval), probe_(pacer_.interval()) {
    switch (renderer) {
        case Renderer::NoDisplay: state_ = State::Never; break;
        case Renderer::Vsync: state_ = State::Probing; break;
        case Renderer::NoVsync:
            state_ = State::On;
            log("video: no vertical sync; frames paced to " + rate(pacer_.interval()));
            break;
    }
}

double PresentPacing::afterPresent(double now, bool windowHidden) {
    if (state_ == State::Never) return 0;
    if (state_ == State::Probing) {
        // The probe needs frames as the display gives them: no sleeping of ours while it measures.
        const VsyncProbe::Verdict verdict = lastPresent_ ? probe_.frame(now - *lastPresent_) : probe_.verdict();
        lastPresent_ = now;
        if (verdict == VsyncProbe::Verdict::Undecided) return 0;
        state_ = verdict == VsyncProbe::Verdict::DoesNotWait ? State::On : State::Off;
        if (state_ == State::On)
            log("video: presents do not wait for the display; frames paced to " + rate(pacer_.interval()));
    }
    // A minimised window may stop waiting for the display even where presents wait otherwise.
    if (state_ == State::Off && !windowHidden) return 0;
    return pacer_.sleepAfter(now);
}

double PresentPacing::afterKeptFrame(double now) {
    if (state_ == State::Never) return 0;
    // The probe times presents back to back; a gap without one would read as a slow display.
    lastPresent_.reset();
    return pacer_.sleepAfter(now);
}

}  // namespace engine::sdl
