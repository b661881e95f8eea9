// SVG pictures rasterised at the size they are drawn, kept per picture and size step so zooming
// stays crisp without rasterising every frame. A picture that cannot be read is logged once.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/backend/sdl/lru_cache.h"
#include "engine/backend/sdl/once_log.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace engine::sdl {

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, std::string artDir, int maxTextureSize,
                 std::size_t maxBytes = 128u << 20);

    // The picture for drawing at width x height pixels (rasterised at least that large in both
    // directions, one size step up), or null when it is missing or broken.
    SDL_Texture* texture(const std::string& picture, float width, float height);

    std::size_t texturesHeld() const { return textures_.size(); }
    int rasterisations() const { return rasterisations_; }

private:
    struct Source {
        std::string svg;
        int width = 0, height = 0;  // the picture's own size
    };
    const Source* source(const std::string& picture);
    SurfacePtr rasterise(const std::string& svg, int width, int height);

    SDL_Renderer* renderer_;
    std::string artDir_;
    int maxTextureSize_;
    std::unordered_map<std::string, std::optional<Source>> sources_;  // empty when unusable
    LruCache<TexturePtr> textures_;
    OnceLog problems_;
    int rasterisations_ = 0;
};

}  // namespace engine::sdl
