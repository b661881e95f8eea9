#include "engine/backend/sdl/text_cache.h"

#include <cmath>

#include "engine/backend/sdl/text_painter.h"

namespace engine::sdl {

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, int maxTextureSize, std::size_t maxBytes)
    : renderer_(renderer), fonts_(fonts), maxTextureSize_(maxTextureSize), textures_(maxBytes, 1024) {}

const TextTexture* TextCache::texture(const std::string& font, const std::string& text, int linePixels,
                                      float lineSpacing, TextAlignment alignment, TextAnchor anchor) {
    const std::string key =
        font + '\x1f' + std::to_string(linePixels) + '\x1f' + std::to_string(std::lround(lineSpacing * 1000)) + '\x1f' +
        std::to_string(static_cast<int>(alignment)) + std::to_string(static_cast<int>(anchor)) + '\x1f' + text;
    if (TextTexture* held = textures_.find(key)) return held->texture ? held : nullptr;

    Face* face = fonts_.find(font);
    if (!face) {
        problems_.log("font:" + font, "text font \"" + font + "\" is not in the fonts list (text drawn as nothing)");
        return nullptr;
    }
    ++paints_;
    PaintedText painted = paintText(*face, text, linePixels, lineSpacing, alignment, anchor);
    TextTexture entry;
    std::size_t bytes = 64;  // an entry that shows nothing is remembered too, cheaply
    if (painted.surface && painted.surface->w <= maxTextureSize_ && painted.surface->h <= maxTextureSize_) {
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, painted.surface.get()));
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            entry.size = {static_cast<float>(painted.surface->w), static_cast<float>(painted.surface->h)};
            entry.anchor = painted.anchor;
            bytes += static_cast<std::size_t>(painted.surface->w) * static_cast<std::size_t>(painted.surface->h) * 4;
        }
    } else if (painted.surface) {
        problems_.log("large:" + font + text, "text too large to draw (" + std::to_string(painted.surface->w) + "x" +
                                                  std::to_string(painted.surface->h) + " px): \"" + text + "\"");
    }
    TextTexture& stored = textures_.put(key, std::move(entry), bytes);
    return stored.texture ? &stored : nullptr;
}

}  // namespace engine::sdl
