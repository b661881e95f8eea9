// Renders one note of an instrument: its oscillators through pitch sweep and vibrato, its
// filters, its envelope and tremolo, panned into a stereo clip.
#pragma once

#include <cstdint>

#include "synth/audio_clip.h"
#include "synth/description.h"

namespace synth {

struct VoiceNote {
    double frequency = 440.0;
    double startSeconds = 0.0;
    double gateSeconds = 1.0;  // how long the note is held before its release
    double velocity = 1.0;
    double pan = 0.0;  // -1 .. 1, the instrument's pan already included
    std::uint64_t noiseSeed = 1;
};

// Seconds from note-on until the note is silent.
double voiceSeconds(const Instrument& instrument, double gateSeconds);

// Adds the note into `out` (two channels); samples past the clip's end are dropped.
void renderVoice(const Instrument& instrument, const VoiceNote& note, AudioClip& out);

}  // namespace synth
