/*
 * Turns a text request into textures, painting only when no entry matches. TextCache::texture
 * builds a key from all the request's fields and looks it up; on a miss it finds the font, paints,
 * paints again smaller if the block exceeds its width limit, uploads the result and stores it.
 * Results that show nothing are stored too, except for an unknown font, which is looked up again
 * at each request.
 */
#include "engine/backend/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/text_layout.h"
#include "engine/backend/sdl/text_painter.h"

namespace engine::sdl {

namespace {

void appendKey(std::string& key, const TextRequest& r) {
    key.clear();
    key += r.font;
    // The separator keeps neighbouring fields apart; without it, 12 then 3 and 1 then 23 would
    // look alike.
    key += '\x1f';
    key += std::to_string(r.linePixels);
    key += '\x1f';
    // Thousandths, so 1.2 is keyed as 1200 and finer differences share an entry.
    key += std::to_string(std::lround(r.lineSpacing * 1000));
    key += '\x1f';
    key += std::to_string(static_cast<int>(r.alignment));
    key += std::to_string(static_cast<int>(r.anchor));
    key += '\x1f';
    key += std::to_string(r.maxWidthPixels);
    key += '\x1f';
    // Clamped as the painter does, so 0.25 and 0.4 share one entry.
    key += std::to_string(std::lround(std::clamp(r.outlineWidth, 0.0f, kMaxOutlineWidth) * 1000));
    key += '\x1f';
    key += r.text;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, int maxTextureSize, std::size_t maxBytes)
    : renderer_(renderer), fonts_(fonts), maxTextureSize_(maxTextureSize), textures_(maxBytes, 1024) {}

TexturePtr TextCache::upload(SDL_Surface* surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

const TextTexture* TextCache::texture(const TextRequest& r) {
    appendKey(key_, r);
    // An entry without a texture is a remembered failure or blank text: null is returned without
    // painting again.
    if (TextTexture* held = textures_.find(key_)) return held->texture ? held : nullptr;

    const std::string font(r.font), text(r.text);
    Face* face = fonts_.find(font);
    if (!face) {
        problems_.log("font:" + font, "text font \"" + font + "\" is not in the fonts list (text drawn as nothing)");
        return nullptr;
    }
    ++paints_;
    PaintedText painted = paintText(*face, text, r.linePixels, r.lineSpacing, r.alignment, r.anchor, r.outlineWidth);
    float drawScale = 1;
    const auto limit = static_cast<float>(r.maxWidthPixels);
    const int fitted = fittedLinePixels(r.linePixels, painted.blockWidth, limit);
    if (fitted != r.linePixels) {
        // Painted again at the smaller size, so the shrunk text is as crisp as any text that size.
        ++paints_;
        painted = paintText(*face, text, fitted, r.lineSpacing, r.alignment, r.anchor, r.outlineWidth);
        // A 300 px block at line height 40 with limit 200 is repainted at 27; if that comes out
        // 204 wide, the scale is about 0.98.
        if (painted.blockWidth > 0) drawScale = limit / painted.blockWidth;
    }
    TextTexture entry;
    std::size_t bytes = 64;  // an entry that shows nothing is remembered too, cheaply
    if (painted.surface && painted.surface->w <= maxTextureSize_ && painted.surface->h <= maxTextureSize_) {
        entry.texture = upload(painted.surface.get());
        if (entry.texture) {
            entry.size = {static_cast<float>(painted.surface->w), static_cast<float>(painted.surface->h)};
            entry.anchor = painted.anchor;
            entry.drawScale = drawScale;
            // Four bytes per pixel: 100 by 50 counts 20000, and as much again for an outline,
            // which has the same size.
            const std::size_t layer =
                static_cast<std::size_t>(painted.surface->w) * static_cast<std::size_t>(painted.surface->h) * 4;
            bytes += layer;
            if (painted.outline) {
                entry.outline = upload(painted.outline.get());
                bytes += layer;
            }
        }
    } else if (painted.surface) {
        problems_.log("large:" + font + text, "text too large to draw (" + std::to_string(painted.surface->w) + "x" +
                                                  std::to_string(painted.surface->h) + " px): \"" + text + "\"");
    }
    TextTexture& stored = textures_.put(key_, std::move(entry), bytes);
    return stored.texture ? &stored : nullptr;
}

}  // namespace engine::sdl
