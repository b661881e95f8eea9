// Makes a rendered piece loop without a seam: everything that rings on past the loop's end
// (release and room tails) is added back onto its start, as it would sound on the next pass.
#pragma once

#include <cstddef>

#include "synth/audio_clip.h"

namespace synth {

// Folds the samples from `loopFrames` on onto the start (as often as needed) and cuts the
// clip to `loopFrames`. The last sample then flows into the first as it did into its neighbour.
void foldIntoLoop(AudioClip& clip, std::size_t loopFrames);

}  // namespace synth
