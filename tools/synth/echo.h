// A ping-pong echo: repeats bounce between left and right and darken as they fade.
#pragma once

#include "synth/audio_clip.h"

namespace synth {

// Adds the echo of a two-channel clip into the clip itself.
void applyEcho(AudioClip& clip, double delaySeconds, double feedback, double mix);

// Seconds until the repeats of an echo have fallen by 60 dB.
double echoTailSeconds(double delaySeconds, double feedback);

}  // namespace synth
