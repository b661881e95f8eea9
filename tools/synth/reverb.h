// The shared room: a stereo reverb of parallel damped comb filters and series all-pass filters
// in the well-known Schroeder-Moorer layout.
#pragma once

#include "synth/audio_clip.h"

namespace synth {

// Returns the reverberation (wet signal only) of a two-channel send clip.
// size and damping run from 0 to 1.
AudioClip reverberate(const AudioClip& send, double size, double damping);

// Seconds until the room has fallen by 60 dB after the sound stops.
double reverbTailSeconds(double size, double damping);

}  // namespace synth
