#include "engine/audio/ogg_length.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kCapture = "OggS";
constexpr std::size_t kPageHeader = 27;  // capture, version, flags, position, serial, sequence, crc, segments

std::uint64_t littleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// Where the page starting at `at` ends, or npos when it is cut off.
std::size_t pageEnd(std::string_view bytes, std::size_t at) {
    if (at + kPageHeader > bytes.size()) return std::string_view::npos;
    const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
    std::size_t end = at + kPageHeader + segments;
    if (end > bytes.size()) return std::string_view::npos;
    for (std::size_t i = 0; i < segments; ++i) end += static_cast<unsigned char>(bytes[at + kPageHeader + i]);
    return end <= bytes.size() ? end : std::string_view::npos;
}

}  // namespace

double oggVorbisSeconds(std::string_view bytes) {
    if (bytes.substr(0, 4) != kCapture) return 0;
    const std::size_t segments = bytes.size() > 26 ? static_cast<unsigned char>(bytes[26]) : 0;
    const std::size_t packet = kPageHeader + segments;
    // The identification header: type 1, "vorbis", version (4), channels (1), sample rate (4).
    if (bytes.size() < packet + 16 || bytes.substr(packet, 7) != std::string_view("\x01vorbis", 7)) return 0;
    const std::uint64_t rate = littleEndian(bytes, packet + 12, 4);
    if (rate == 0) return 0;
    // Walk the pages: the last whole one holds the position of the stream's last sample.
    std::uint64_t last = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.substr(at, 4) != kCapture) return 0;
        const std::size_t end = pageEnd(bytes, at);
        if (end == std::string_view::npos) break;
        const std::uint64_t position = littleEndian(bytes, at + 6, 8);
        if (position != ~std::uint64_t{0}) last = position;  // all ones: no packet ends on this page
        at = end;
    }
    return static_cast<double>(last) / static_cast<double>(rate);
}

}  // namespace engine
