// Loop folding.
#include "synth/loop_fold.h"

namespace synth {

// Wraps each sample past the loop onto its index modulo loopFrames, so with 100 frames sample 250
// lands on 50; a shorter channel is padded with silence, and a length of 0 leaves the clip
// unchanged.
void foldIntoLoop(AudioClip& clip, std::size_t loopFrames) {
    if (loopFrames == 0) return;
    for (auto& channel : clip.channels) {
        for (std::size_t n = loopFrames; n < channel.size(); ++n) channel[n % loopFrames] += channel[n];
        channel.resize(loopFrames, 0.0f);
    }
}

}  // namespace synth
