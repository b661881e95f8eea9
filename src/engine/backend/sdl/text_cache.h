// Text blocks painted once per font, line height and string, kept as textures within a bound.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/font_set.h"
#include "engine/backend/sdl/lru_cache.h"
#include "engine/backend/sdl/once_log.h"
#include "engine/math/vec.h"
#include "engine/render/text_renderer.h"

namespace engine::sdl {

struct TextTexture {
    TexturePtr texture;
    Vec2 size;    // pixels, as painted
    Vec2 anchor;  // pixels inside the texture
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontSet& fonts, int maxTextureSize, std::size_t maxBytes = 64u << 20);

    // Null when the font is unknown (logged once) or nothing shows.
    const TextTexture* texture(const std::string& font, const std::string& text, int linePixels, float lineSpacing,
                               TextAlignment alignment, TextAnchor anchor);

    int paints() const { return paints_; }

private:
    SDL_Renderer* renderer_;
    FontSet& fonts_;
    int maxTextureSize_;
    LruCache<TextTexture> textures_;
    OnceLog problems_;
    int paints_ = 0;
};

}  // namespace engine::sdl
