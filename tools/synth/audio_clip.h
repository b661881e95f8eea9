// Rendered sound: one sample vector per channel at a common rate.
#pragma once

#include <cstddef>
#include <vector>

#include "synth/description.h"

namespace synth {

struct AudioClip {
    int sampleRate = kSampleRate;
    std::vector<std::vector<float>> channels;  // 1 (mono) or 2 (left, right), equally long

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

// A clip of `channelCount` channels of `frames` silent samples.
inline AudioClip silentClip(int channelCount, std::size_t frames) {
    AudioClip clip;
    clip.channels.assign(static_cast<std::size_t>(channelCount), std::vector<float>(frames, 0.0f));
    return clip;
}

}  // namespace synth
