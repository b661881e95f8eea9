// Writes a clip as an Ogg Vorbis file (variable bit rate).
#pragma once

#include <string>

#include "synth/audio_clip.h"

namespace synth {

struct OggOptions {
    double quality = 0.4;  // Vorbis VBR quality, -0.1 .. 1
    std::string title;     // TITLE comment
    bool loop = false;     // adds LOOPSTART/LOOPLENGTH comments covering the whole clip
};

// The stream serial number is derived from the title, so the same clip gives the same bytes.
// Writes to a temporary file beside `path` and renames it, so a failed run leaves no half file.
// Throws SynthError naming `path` when encoding or writing fails.
void writeOgg(const AudioClip& clip, const std::string& path, const OggOptions& options);

}  // namespace synth
