// Ogg Vorbis encoding with libvorbisenc and libogg.
#include "synth/ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "synth/synth_error.h"

namespace synth {

namespace {

// Encodes a clip of one or two channels to Ogg Vorbis and puts the result in place only once it is
// complete. writeOgg opens a temporary file and drives a VorbisStream: writeHeaders first, then
// writeAudio once. Samples go into libvorbis in chunks, come back as packets, are gathered into
// pages by libogg and written out. Failures are thrown as SynthError, and the temporary file is
// then removed.
constexpr int kChunkFrames = 1024;

// Masking to 31 bits keeps the value non-negative when the constructor casts it to int.
std::uint32_t serialFor(const std::string& title) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const unsigned char c : title) hash = (hash ^ c) * 16777619u;
    return hash & 0x7fffffffu;
}

// Owns the libvorbis and libogg state for one file, released in reverse order of setup.
class VorbisStream {
public:
    VorbisStream(const AudioClip& clip, const OggOptions& options, const std::string& path) : path_(path) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, static_cast<long>(clip.channels.size()), clip.sampleRate,
                                   static_cast<float>(options.quality)) != 0) {
            // The destructor does not run when a constructor throws, so info_ has to be cleared
            // here; nothing else has been set up yet.
            vorbis_info_clear(&info_);
            throw SynthError(path, 0, "the Vorbis encoder refuses these settings");
        }
        vorbis_comment_init(&comment_);
        if (!options.title.empty()) vorbis_comment_add_tag(&comment_, "TITLE", options.title.c_str());
        if (options.loop) {
            vorbis_comment_add_tag(&comment_, "LOOPSTART", "0");
            vorbis_comment_add_tag(&comment_, "LOOPLENGTH", std::to_string(clip.frames()).c_str());
        }
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, static_cast<int>(serialFor(options.title)));
    }

    ~VorbisStream() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    // The libvorbis and libogg structs hold pointers to memory they own and to each other, so a
    // copy would free the same memory twice.
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    void writeHeaders(std::ostream& out) {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // Audio starts on a fresh page, as the format asks.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) writePage(out, page);
    }

    void writeAudio(const AudioClip& clip, std::ostream& out) {
        const std::size_t frames = clip.frames();
        // 2500 frames go in as 1024, 1024 and 452, and the drain after each chunk writes out what
        // is ready instead of letting it pile up.
        for (std::size_t at = 0; at < frames; at += kChunkFrames) {
            const std::size_t count = std::min<std::size_t>(kChunkFrames, frames - at);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            for (std::size_t c = 0; c < clip.channels.size(); ++c)
                std::copy_n(clip.channels[c].data() + at, count, buffer[c]);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            drain(out);
        }
        vorbis_analysis_wrote(&dsp_, 0);  // end of stream
        drain(out);
    }

private:
    void drain(std::ostream& out) {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) writePage(out, page);
            }
        }
        ogg_page page;
        // pageout hands out only pages that are full enough, so the last, partly filled page needs
        // a flush. Waiting for the end-of-stream packet, which the zero-length write in writeAudio
        // brings about, avoids cutting short pages in mid-stream.
        if (ogg_stream_eos(&stream_))
            while (ogg_stream_flush(&stream_, &page) != 0) writePage(out, page);
    }

    void writePage(std::ostream& out, const ogg_page& page) {
        // The page points into memory held by stream_, so it is written out before the next libogg
        // call.
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
        if (!out) throw SynthError(path_, 0, "cannot write the file");
    }

    std::string path_;
    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
};

}  // namespace

void writeOgg(const AudioClip& clip, const std::string& path, const OggOptions& options) {
    if (clip.channels.empty() || clip.channels.size() > 2 || clip.frames() == 0)
        throw SynthError(path, 0, "nothing to encode: the clip needs one or two channels of samples");
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path temporary = target.string() + ".part";
    std::error_code error;
    // An error here is not tested on its own: if the directory is missing, opening the file below
    // fails and throws.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    try {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw SynthError(path, 0, "cannot create the file");
        VorbisStream stream(clip, options, path);
        stream.writeHeaders(out);
        stream.writeAudio(clip, out);
        out.close();
        // Buffered bytes may reach the disk only in close, so a full disk can show up first here.
        if (!out) throw SynthError(path, 0, "cannot write the file");
    } catch (...) {
        // Leaving the try block has already closed the file. The error_code overload does not
        // throw on a failed removal, so the first exception is the one passed on.
        fs::remove(temporary, error);
        throw;
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        throw SynthError(path, 0, "cannot replace the file");
    }
}

}  // namespace synth
