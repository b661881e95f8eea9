// The level of a note over time: linear attack, exponential decay to the sustain level, and an
// exponential release that reaches exact silence at its end, so no note stops with a click.
#pragma once

#include "synth/description.h"

namespace synth {

class EnvelopeGenerator {
public:
    EnvelopeGenerator(const Envelope& envelope, double gateSeconds, double sampleRate);

    float next() {  // the level of the next sample, 0 .. 1; inline, as voices call it per sample
        if (stage_ != Stage::Release && stage_ != Stage::Done && frame_ >= gateFrames_) startRelease();
        switch (stage_) {
            case Stage::Attack:
                level_ = static_cast<double>(stageFrame_ + 1) / static_cast<double>(stageFrames_);
                if (++stageFrame_ >= stageFrames_) {
                    level_ = 1.0;
                    startDecay();
                }
                break;
            case Stage::Decay:
                curve_ *= curveStep_;
                ++stageFrame_;
                level_ = envelope_.sustain + (1.0 - envelope_.sustain) * fall();
                if (stageFrame_ >= stageFrames_) {
                    level_ = envelope_.sustain;
                    stage_ = envelope_.sustain > 0.0 ? Stage::Sustain : Stage::Done;
                }
                break;
            case Stage::Sustain: level_ = envelope_.sustain; break;
            case Stage::Release:
                curve_ *= curveStep_;
                ++stageFrame_;
                level_ = startLevel_ * fall();
                if (stageFrame_ >= stageFrames_) {
                    level_ = 0.0;
                    stage_ = Stage::Done;
                }
                break;
            case Stage::Done: level_ = 0.0; break;
        }
        ++frame_;
        return level_ > 0.0 ? static_cast<float>(level_) : 0.0f;
    }
    // Writes the levels of up to `count` next samples; returns how many it wrote (fewer once
    // the envelope has finished).
    int fill(float* levels, int count);
    bool finished() const { return stage_ == Stage::Done; }

    // How long a note held for `gateSeconds` sounds, release included.
    static double soundingSeconds(const Envelope& envelope, double gateSeconds);

private:
    enum class Stage { Attack, Decay, Sustain, Release, Done };
    void startDecay();
    void startRelease();
    // A falling curve from 1 to exactly 0 over the stage: the exponential minus a ramp of the
    // 0.001 it would leave at -60 dB.
    double fall() const {
        return curve_ - 0.001 * static_cast<double>(stageFrame_) / static_cast<double>(stageFrames_);
    }

    Envelope envelope_;
    double sampleRate_;
    long gateFrames_;
    long frame_ = 0;
    Stage stage_ = Stage::Attack;
    long stageFrame_ = 0;
    long stageFrames_ = 0;
    double level_ = 0.0;
    double startLevel_ = 0.0;  // where the current falling stage began
    double curve_ = 1.0;       // exponential part of a falling stage
    double curveStep_ = 1.0;
};

}  // namespace synth
