// ADSR envelope with click-free ends.
#include "synth/envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Prepares the stages that next() steps through sample by sample. The constructor sets up the
// attack, next() calls startDecay() when the attack completes, and startRelease() takes over from
// whichever stage is running once the gate has passed.
constexpr double kSixtyDecibels = 6.907755278982137;  // ln(1000)

// At least one frame, because stage lengths are used as divisors.
long framesOf(double seconds, double sampleRate) { return std::max(1L, std::lround(seconds * sampleRate)); }

}  // namespace

EnvelopeGenerator::EnvelopeGenerator(const Envelope& envelope, double gateSeconds, double sampleRate)
    : envelope_(envelope), sampleRate_(sampleRate), gateFrames_(std::max(1L, std::lround(gateSeconds * sampleRate))) {
    stageFrames_ = framesOf(envelope_.attack, sampleRate_);
}

double EnvelopeGenerator::soundingSeconds(const Envelope& envelope, double gateSeconds) {
    const double untilSilent = envelope.attack + envelope.decay;
    // With no sustain the note can end before the gate does: attack 0.01 and decay 0.2 under a 1
    // second gate sound for 0.21 seconds, with no release.
    if (envelope.sustain <= 0.0 && untilSilent <= gateSeconds) return untilSilent;
    return gateSeconds + std::max(envelope.release, 1.0 / 44100.0);
}

void EnvelopeGenerator::startDecay() {
    stage_ = Stage::Decay;
    stageFrame_ = 0;
    stageFrames_ = framesOf(envelope_.decay, sampleRate_);
    startLevel_ = 1.0;
    curve_ = 1.0;
    // Multiplied in once per frame, this brings the curve to 0.001 at the stage's last frame,
    // exactly the remainder fall() subtracts.
    curveStep_ = std::exp(-kSixtyDecibels / static_cast<double>(stageFrames_));
    if (envelope_.decay <= 0.0) {
        stage_ = envelope_.sustain > 0.0 ? Stage::Sustain : Stage::Done;
        level_ = envelope_.sustain;
    }
}

void EnvelopeGenerator::startRelease() {
    stage_ = Stage::Release;
    stageFrame_ = 0;
    stageFrames_ = framesOf(envelope_.release, sampleRate_);
    // Starts from the level reached so far, so a note let go mid-attack at 0.4 fades from 0.4
    // without a jump.
    startLevel_ = level_;
    curve_ = 1.0;
    curveStep_ = std::exp(-kSixtyDecibels / static_cast<double>(stageFrames_));
}

int EnvelopeGenerator::fill(float* levels, int count) {
    int written = 0;
    while (written < count && !finished()) levels[written++] = next();
    return written;
}

}  // namespace synth
