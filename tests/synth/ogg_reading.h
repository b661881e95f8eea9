// Decodes an Ogg Vorbis file with libvorbisfile, for checking what the encoder wrote.
#pragma once

#include <vorbis/vorbisfile.h>

#include <string>
#include <vector>

namespace synth_test {

// Reads a whole Ogg Vorbis file into one float vector per channel, along with its format and
// comments. The ok flag is set only after a regular end of stream; a failed open leaves the rest
// empty, while a decoding error keeps what was read before it.
struct DecodedOgg {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<std::vector<float>> samples;
    std::vector<std::string> comments;
};

inline DecodedOgg decodeOgg(const std::string& path) {
    DecodedOgg decoded;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return decoded;
    const vorbis_info* info = ov_info(&file, -1);
    decoded.channels = info->channels;
    decoded.rate = info->rate;
    decoded.samples.resize(static_cast<std::size_t>(info->channels));
    if (const vorbis_comment* comment = ov_comment(&file, -1)) {
        for (int i = 0; i < comment->comments; ++i) decoded.comments.emplace_back(comment->user_comments[i]);
    }
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        // Negative means an error in the stream, zero its end.
        if (frames < 0) {
            ov_clear(&file);
            return decoded;
        }
        if (frames == 0) break;
        // The decoder owns the pcm buffers and reuses them, so each block is copied before the
        // next read.
        for (int c = 0; c < decoded.channels; ++c)
            decoded.samples[static_cast<std::size_t>(c)].insert(decoded.samples[static_cast<std::size_t>(c)].end(),
                                                                pcm[c], pcm[c] + frames);
    }
    ov_clear(&file);
    decoded.ok = true;
    return decoded;
}

}  // namespace synth_test
