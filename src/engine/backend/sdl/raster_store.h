// Rasterised pictures kept on disk between runs, so a second start rasterises nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/backend/sdl/sdl_handles.h"

namespace engine::sdl {

// One file per picture content and rasterised size in `folder`. A file that is damaged (cut short,
// altered) or stale (made for other content or by another rasteriser) is ignored and written anew.
// With an empty folder nothing is kept.
class RasterStore {
public:
    explicit RasterStore(std::string folder);

    // What identifies a rasterisation: the picture's bytes and the side it was asked for.
    struct Key {
        std::uint64_t content = 0;
        bool byWidth = true;
        int side = 0;
    };
    static std::uint64_t contentHash(std::string_view svg);

    // The kept rasterisation (RGBA, 32 bits a pixel), or null when there is none usable.
    SurfacePtr load(const Key& key) const;
    // Written to a scratch file first and renamed, so a reader never sees half a file.
    void save(const Key& key, SDL_Surface& surface) const;

    std::string pathFor(const Key& key) const;
    bool enabled() const { return !folder_.empty(); }

private:
    std::string folder_;
};

}  // namespace engine::sdl
