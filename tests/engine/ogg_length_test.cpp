// The length of an Ogg Vorbis clip read from its pages (the browser build knows clip lengths so).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/ogg_length.h"

namespace {

// One Ogg page with the given sample position and payload (a single segment, at most 255 bytes).
std::string page(std::uint64_t position, const std::string& payload) {
    std::string p = "OggS";
    p += '\0';  // version
    p += '\0';  // flags
    for (int i = 0; i < 8; ++i) p += static_cast<char>((position >> (8 * i)) & 0xFF);
    p += std::string(12, '\0');  // serial, sequence, checksum
    p += '\1';
    p += static_cast<char>(payload.size());
    return p + payload;
}

// The identification header: type 1, "vorbis", version, channels, sample rate.
std::string header(std::uint32_t rate) {
    std::string h("\x01vorbis", 7);
    h += std::string(4, '\0');
    h += '\2';
    for (int i = 0; i < 4; ++i) h += static_cast<char>((rate >> (8 * i)) & 0xFF);
    return h + std::string(16, '\0');
}

struct LengthCase {
    const char* name;
    std::string bytes;
    double seconds;
};

const std::uint64_t kNoPosition = ~std::uint64_t{0};

class OggLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(OggLengthTest, ReadsTheLastPagePosition) {
    EXPECT_DOUBLE_EQ(engine::oggVorbisSeconds(GetParam().bytes), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, OggLengthTest,
    ::testing::Values(
        LengthCase{"TwoSecondsAt44100", page(0, header(44100)) + page(44100, "a") + page(88200, "b"), 2.0},
        LengthCase{"PageWithoutPositionLeftOut", page(0, header(48000)) + page(24000, "a") + page(kNoPosition, "b"),
                   0.5},
        // A cut-off last page: the last whole one counts.
        LengthCase{"CutOffLastPage", page(0, header(8000)) + page(8000, "a") + page(16000, "abc").substr(0, 29), 1.0},
        LengthCase{"NoOgg", "RIFF....WAVEfmt ", 0.0}, LengthCase{"Empty", "", 0.0},
        LengthCase{"NotVorbis", page(0, "\x01opus-header-and-more-bytes") + page(480, "a"), 0.0},
        LengthCase{"ZeroRate", page(0, header(0)) + page(100, "a"), 0.0},
        LengthCase{"ShortHeader", std::string("OggS\0\0", 6), 0.0},
        // Bytes after the pages that are no page make the stream unreadable.
        LengthCase{"GarbageAfterPages", page(0, header(1000)) + page(1000, "a") + "junkjunkjunk", 0.0}),
    [](const ::testing::TestParamInfo<LengthCase>& param) { return std::string(param.param.name); });

}  // namespace
