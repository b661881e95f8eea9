// Renders a whole description into a finished clip: every instrument's voices with its echo,
// the shared room, then looping or trimming, and peak normalisation.
#pragma once

#include "synth/audio_clip.h"
#include "synth/description.h"

namespace synth {

struct RenderReport {
    double renderedSeconds = 0.0;  // before folding or trimming
    double tailSeconds = 0.0;      // allowed for echoes and the room
    std::size_t voices = 0;
    double normalisingDb = 0.0;  // the gain that brought the mix to its peak
};

// Throws SynthError (line 0) when the description renders to silence.
AudioClip render(const Description& description, RenderReport* report = nullptr);

}  // namespace synth
