/*
 * Stores each raster as one file: a fixed header followed by tightly packed RGBA rows. Saving
 * builds the whole file under a scratch name, renames it into place and then trims the folder;
 * loading checks the header, the length and the checksum before it makes a surface. Any failure on
 * the way reads as a missing entry, so callers need only be able to rasterise again. File times
 * carry the order of use from one run to the next.
 */
#include "engine/backend/sdl/raster_store.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine::sdl {

namespace {

// Exactly eight characters with no terminator, so it is compared with memcmp and not as a string.
constexpr char kMagic[8] = {'M', 'S', 'R', 'A', 'S', 'T', '0', '1'};

// Written and read as it lies in memory, so the order and width of the fields are the file format.
// Changing them makes existing files unreadable, and load relies on the fields to reject such
// files.
struct Header {
    char magic[8];
    std::uint64_t content;
    std::uint64_t rasteriser;
    std::int32_t byWidth, side, width, height;
    std::uint64_t checksum;  // of the pixels
};

// Pictures rasterised by another SDL_image may differ, so its version is part of every entry.
std::uint64_t rasteriserVersion() {
    // Packed so the parts cannot overlap: 2.6.3 becomes 2 << 32 | 6 << 16 | 3.
    const SDL_version* v = IMG_Linked_Version();
    return (static_cast<std::uint64_t>(v->major) << 32) | (static_cast<std::uint64_t>(v->minor) << 16) | v->patch;
}

// Word at a time: it runs over megabytes at every start, and only has to notice damage.
std::uint64_t checksum(const unsigned char* bytes, std::size_t n) {
    // The length is mixed into the start value, so blocks of zeros of different lengths begin from
    // different states.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // Copied through memcpy because the bytes need not be aligned for a 64-bit read.
        std::uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    // The tail that fills no whole word: for 20 bytes, two words are taken above and four single
    // bytes here.
    for (; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

}  // namespace

RasterStore::RasterStore(std::string folder, std::uintmax_t limitBytes)
    : folder_(std::move(folder)), limit_(limitBytes) {
    // An empty folder_ is what makes enabled() false. The result of creating the folder is not
    // consulted, only whether a directory is there afterwards; if not, the name is cleared and
    // load and save do nothing.
    if (folder_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (!std::filesystem::is_directory(folder_, error)) folder_.clear();
}

// FNV-1a over the bytes. The result is part of the file name, so another hash would leave every
// existing entry unfound.
std::uint64_t RasterStore::contentHash(std::string_view svg) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : svg) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Content 0x1f by width at side 256 gives "000000000000001f-w256.raster". The rasteriser's version
// is not in the name, so an entry made by another version is replaced in place. Trim recognises
// entries by this extension.
std::string RasterStore::pathFor(const Key& key) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%c%d.raster", static_cast<unsigned long long>(key.content),
                  key.byWidth ? 'w' : 'h', key.side);
    return folder_ + "/" + name;
}

SurfacePtr RasterStore::load(const Key& key) const {
    if (!enabled()) return nullptr;
    const std::string path = pathFor(key);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    // The bound of 16384 a side keeps the size computed below at 1 GiB of pixels or less, so it
    // cannot overflow.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.content != key.content ||
        h.rasteriser != rasteriserVersion() || h.byWidth != (key.byWidth ? 1 : 0) || h.side != key.side ||
        h.width <= 0 || h.height <= 0 || h.width > 16384 || h.height > 16384)
        return nullptr;
    const std::size_t row = static_cast<std::size_t>(h.width) * 4;
    const std::uintmax_t expected = sizeof h + row * static_cast<std::size_t>(h.height);
    // The header is only a claim: nothing is allocated for it before the file is seen to hold that much.
    std::error_code error;
    if (std::filesystem::file_size(path, error) != expected || error) return nullptr;  // cut short, or longer
    std::string rows(row * static_cast<std::size_t>(h.height), '\0');
    // The peek must find the end of the file, which also catches one that grew after its size was
    // read.
    if (!in.read(rows.data(), static_cast<std::streamsize>(rows.size())) || in.peek() != std::char_traits<char>::eof())
        return nullptr;
    if (checksum(reinterpret_cast<const unsigned char*>(rows.data()), rows.size()) != h.checksum) return nullptr;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    // The file holds rows without padding while a surface's pitch may be wider, so rows are copied
    // one by one.
    for (int y = 0; y < h.height; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    rows.data() + static_cast<std::size_t>(y) * row, row);
    // Its time says when it was last used, so trimming keeps what the game draws.
    std::error_code ignored;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
    return surface;
}

void RasterStore::save(const Key& key, SDL_Surface& surface) const {
    if (!enabled()) return;
    // Converted first, so the stored byte order is the same whatever format the caller's surface
    // has.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    std::string rows(row * static_cast<std::size_t>(rgba->h), '\0');
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(rows.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const unsigned char*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    row);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.content = key.content;
    h.rasteriser = rasteriserVersion();
    h.byWidth = key.byWidth ? 1 : 0;
    h.side = key.side;
    h.width = rgba->w;
    h.height = rgba->h;
    h.checksum = checksum(reinterpret_cast<const unsigned char*>(rows.data()), rows.size());

    // The process id keeps two running games apart and the counter keeps saves within one process
    // apart, so no two writers share a scratch file. It lies in the same folder as the entry, so
    // the rename never crosses file systems.
    static std::atomic<unsigned> counter{0};
    const std::string path = pathFor(key);
    const std::string scratch = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(rows.data(), static_cast<std::streamsize>(rows.size()));
        // Flushing brings out write errors that buffering would hide until the stream closes. The
        // enclosing scope closes the file before it is renamed.
        if (!out.flush()) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(scratch, ignored);
            return;  // a full disk costs only the next start's time
        }
    }
    std::error_code error;
    std::filesystem::rename(scratch, path, error);
    if (error) std::filesystem::remove(scratch, error);
    else trim(path);
}

// The entry named by keep counts towards the total but is never a candidate, so the one just
// written survives even if it alone exceeds the limit.
void RasterStore::trim(const std::string& keep) const {
    namespace fs = std::filesystem;
    struct Entry {
        fs::file_time_type used;
        fs::path path;
        std::uintmax_t size;
    };
    // A scratch file this old belongs to a run that ended while writing it.
    constexpr auto kAbandoned = std::chrono::hours(1);
    const fs::file_time_type now = fs::file_time_type::clock::now();
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code e;
        const fs::path& p = it->path();
        const bool raster = p.extension() == ".raster";
        const bool scratch = p.filename().string().find(".raster.tmp-") != std::string::npos;
        // Files of other kinds are neither counted nor removed.
        if (!raster && !scratch) continue;
        const std::uintmax_t size = it->file_size(e);
        const fs::file_time_type used = it->last_write_time(e);
        if (e) continue;
        if (scratch) {
            // A younger scratch file may still be in use by another process, so it is left alone.
            if (now - used > kAbandoned) fs::remove(p, e);
            continue;
        }
        total += size;
        if (p != keep) entries.push_back({used, p, size});
    }
    if (total <= limit_) return;
    // Oldest first; equal times fall back to the path, which keeps the order definite.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used != b.used ? a.used < b.used : a.path < b.path; });
    for (const Entry& e : entries) {
        // With a limit of 128 MiB and 140 held in entries of 10, two go: 130 is still over, 120 is
        // not.
        if (total <= limit_) break;
        std::error_code ignored;
        if (fs::remove(e.path, ignored)) total -= e.size;
    }
}

}  // namespace engine::sdl
