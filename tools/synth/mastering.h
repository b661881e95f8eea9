// The last steps of every clip: DC removal, mono mixdown, trimming the silent end, short fades
// and peak normalisation.
#pragma once

#include "synth/audio_clip.h"

namespace synth {

// A one-pole high pass at a few hertz, so no clip carries an offset.
void removeDc(AudioClip& clip);

// Averages two channels into one.
void mixToMono(AudioClip& clip);

// Cuts the end of the clip where everything is below `belowPeakDb` under its peak.
void trimTrailingSilence(AudioClip& clip, double belowPeakDb);

// A raised-cosine fade over the last `seconds`.
void fadeOutEnd(AudioClip& clip, double seconds);

// The largest absolute sample over all channels.
float peakOf(const AudioClip& clip);

// Scales the clip so its peak sits at `peakDb` dBFS. Returns false (and leaves it) if silent.
bool normalisePeak(AudioClip& clip, double peakDb);

}  // namespace synth
