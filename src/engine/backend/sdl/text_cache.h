// Text blocks painted once per font, line height, string, width limit and outline, kept as textures
// within a bound.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/backend/sdl/font_set.h"
#include "engine/backend/sdl/lru_cache.h"
#include "engine/backend/sdl/once_log.h"
#include "engine/math/vec.h"
#include "engine/render/text_renderer.h"

namespace engine::sdl {

struct TextTexture {
    TexturePtr texture;
    TexturePtr outline;  // drawn beneath `texture`, at the same place; null without an outline
    Vec2 size;           // pixels, as painted
    Vec2 anchor;         // pixels inside the texture
    // Drawn this much larger (or smaller) than painted: a block shrunk to its width limit is painted
    // at the nearest whole line height and brought to the limit exactly when drawn.
    float drawScale = 1;
};

// Views into the draw item, so a lookup copies no string.
struct TextRequest {
    std::string_view font;
    std::string_view text;
    int linePixels = 0;
    float lineSpacing = 1;
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int maxWidthPixels = 0;  // the widest the block may be drawn, at `linePixels`; 0 = no limit
    float outlineWidth = 0;  // a part of the line height
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontSet& fonts, int maxTextureSize, std::size_t maxBytes = 64u << 20);

    // Null when the font is unknown (logged once) or nothing shows.
    const TextTexture* texture(const TextRequest& request);

    // What a frame looks up stays held until the next frame begins.
    void beginFrame() { textures_.beginFrame(); }
    std::size_t evictions() const { return textures_.evictions(); }

    // How many times a text was painted (a block shrunk to its limit is painted twice).
    int paints() const { return paints_; }

private:
    TexturePtr upload(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    int maxTextureSize_;
    LruCache<TextTexture> textures_;
    OnceLog problems_;
    int paints_ = 0;
    std::string key_;  // reused, so a lookup does not allocate every frame
};

}  // namespace engine::sdl
