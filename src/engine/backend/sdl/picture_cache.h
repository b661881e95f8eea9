// SVG pictures rasterised at the size they are drawn, kept per picture and size step so zooming
// stays crisp without rasterising every frame, and kept on disk so the next start rasterises
// nothing. A picture that cannot be read is logged once.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/lru_cache.h"
#include "engine/backend/sdl/once_log.h"
#include "engine/backend/sdl/raster_store.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace engine::sdl {

// A rasterised picture as the drawer needs it.
struct HeldPicture {
    TexturePtr texture;
    int width = 0, height = 0;
    bool opaque = false;  // every pixel fully opaque: drawn without blending
    // For a mostly empty picture (a few stars on nothing), the parts that hold any ink, in texture
    // pixels: drawing only them skips blending the empty rest. Empty: draw the whole texture.
    std::vector<SDL_Rect> pieces;
};

// The inked parts of an RGBA32 surface in cells of `cell` pixels, joined along rows; empty when
// they cover more than half of it (then one copy of the whole is cheaper).
std::vector<SDL_Rect> inkedPieces(const SDL_Surface& rgba, int cell = 32);

// An RGBA32 surface turned by quarter turns, clockwise as it is seen on screen; null when it cannot
// be made.
SurfacePtr turnedSurface(const SDL_Surface& rgba, int quarterTurns);

// The longest side a picture is rasterised at (64 MiB of pixels at most): a picture drawn larger is
// rasterised at this and enlarged, logged once, so no size in the data can exhaust memory.
inline constexpr int kMaxRasterSide = 4096;

class PictureCache {
public:
    // An empty `diskFolder` keeps nothing on disk.
    PictureCache(SDL_Renderer* renderer, std::string artDir, int maxTextureSize, std::string diskFolder = {},
                 std::size_t maxBytes = 128u << 20);

    // The picture for drawing at width x height pixels (rasterised at least that large in both
    // directions, one size step up), or null when it is missing or broken. With quarter turns (1 to
    // 3, clockwise on screen) it is held turned, its pixels moved whole: a turned picture is then
    // copied like an upright one, and turned copies that meet leave no line between them.
    const HeldPicture* picture(const std::string& picture, float width, float height, int quarterTurns = 0);
    SDL_Texture* texture(const std::string& name, float width, float height) {
        const HeldPicture* p = picture(name, width, height);
        return p ? p->texture.get() : nullptr;
    }

    // What a frame looks up stays held until the next frame begins.
    void beginFrame() { textures_.beginFrame(); }
    std::size_t evictions() const { return textures_.evictions(); }

    std::size_t texturesHeld() const { return textures_.size(); }
    int rasterisations() const { return rasterisations_; }  // made by the rasteriser, not read from disk
    int sparsePictures() const { return sparse_; }          // held ones drawn by their inked pieces

private:
    struct Source {
        std::string svg;
        float width = 0, height = 0;  // the picture's own size
        std::uint64_t hash = 0;
    };
    const Source* source(const std::string& picture);
    SurfacePtr rasterise(const std::string& svg, int width, int height);

    SDL_Renderer* renderer_;
    std::string artDir_;
    int maxTextureSize_;
    RasterStore disk_;
    std::unordered_map<std::string, std::optional<Source>> sources_;  // empty when unusable
    LruCache<HeldPicture> textures_;
    OnceLog problems_;
    int rasterisations_ = 0;
    int sparse_ = 0;
    std::string key_;  // reused, so a lookup does not allocate every frame
};

}  // namespace engine::sdl
