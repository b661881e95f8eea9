#include "engine/backend/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/backend/sdl/size_bucket.h"

namespace engine::sdl {

PictureCache::PictureCache(SDL_Renderer* renderer, std::string artDir, int maxTextureSize, std::size_t maxBytes)
    : renderer_(renderer), artDir_(std::move(artDir)), maxTextureSize_(maxTextureSize), textures_(maxBytes, 512) {}

// Zero for both sizes gives the picture's own size; one zero keeps the proportions.
SurfacePtr PictureCache::rasterise(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return surface;
}

const PictureCache::Source* PictureCache::source(const std::string& picture) {
    auto it = sources_.find(picture);
    if (it != sources_.end()) return it->second ? &*it->second : nullptr;

    const std::string path = artDir_.empty() ? picture : artDir_ + "/" + picture;
    std::optional<Source> found;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems_.log(picture, "picture not found: " + path + " (drawn as nothing)");
    } else {
        Source s;
        s.svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The picture's own size decides the proportions of every rasterisation. Files that are
        // plainly no SVG never reach the rasteriser (which leaks on some of them).
        SurfacePtr natural = s.svg.find("<svg") != std::string::npos ? rasterise(s.svg, 0, 0) : nullptr;
        if (natural && natural->w > 0 && natural->h > 0) {
            s.width = natural->w;
            s.height = natural->h;
            found = std::move(s);
        } else {
            problems_.log(picture, "picture " + path + " is not a usable SVG picture (drawn as nothing)");
        }
    }
    std::optional<Source>& kept = sources_.emplace(picture, std::move(found)).first->second;
    return kept ? &*kept : nullptr;
}

SDL_Texture* PictureCache::texture(const std::string& picture, float width, float height) {
    const Source* src = source(picture);
    if (!src) return nullptr;
    // Rasterised by its longer side, large enough that neither side is enlarged when drawn.
    const float scale = std::max(width / static_cast<float>(src->width), height / static_cast<float>(src->height));
    const bool byWidth = src->width >= src->height;
    const int side = sizeBucket(scale * static_cast<float>(byWidth ? src->width : src->height), maxTextureSize_);
    const std::string key = picture + (byWidth ? "\x1fw" : "\x1fh") + std::to_string(side);
    if (TexturePtr* held = textures_.find(key)) return held->get();

    ++rasterisations_;
    SurfacePtr surface = rasterise(src->svg, byWidth ? side : 0, byWidth ? 0 : side);
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
    if (!texture) {
        problems_.log(picture, "picture " + picture + " cannot be drawn: " + SDL_GetError() + " (drawn as nothing)");
        sources_[picture].reset();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const std::size_t bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    return textures_.put(key, std::move(texture), bytes).get();
}

}  // namespace engine::sdl
