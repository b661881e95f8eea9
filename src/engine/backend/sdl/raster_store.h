// Rasterised pictures kept on disk between runs, so a second start rasterises nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/backend/sdl/sdl_handles.h"

namespace engine::sdl {

// One file per picture content and rasterised size in `folder`. A file that is damaged (cut short,
// altered) or stale (made for other content or by another rasteriser) is ignored and written anew.
// With an empty folder nothing is kept. The folder holds at most `limitBytes`: past it, the entries
// used longest ago go first (an entry counts as used when it is written or read).
class RasterStore {
public:
    // About four full sets of the game's pictures at 1080x1920, where the sky alone is 8 MiB.
    static constexpr std::uintmax_t kDefaultLimit = 128ull << 20;

    explicit RasterStore(std::string folder, std::uintmax_t limitBytes = kDefaultLimit);

    // What identifies a rasterisation: the picture's bytes and the side it was asked for.
    struct Key {
        std::uint64_t content = 0;
        bool byWidth = true;
        int side = 0;
    };
    static std::uint64_t contentHash(std::string_view svg);

    // The kept rasterisation (RGBA, 32 bits a pixel), or null when there is none usable.
    SurfacePtr load(const Key& key) const;
    // Written to a scratch file first and renamed, so a reader never sees half a file; then the
    // folder is brought back under its limit.
    void save(const Key& key, SDL_Surface& surface) const;

    std::string pathFor(const Key& key) const;
    bool enabled() const { return !folder_.empty(); }

private:
    void trim(const std::string& keep) const;

    std::string folder_;
    std::uintmax_t limit_;
};

}  // namespace engine::sdl
