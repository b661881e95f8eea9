/*
 * Paints a DrawList in list order, so later items land on top of earlier ones. Before clearing, a
 * pass over the sprites checks whether opaque pictures already fill the screen. Sprites, lines and
 * texts then each go from world values to pixels through the view, and those that would not show
 * are skipped. Pictures and painted texts come from their own stores, while placement and line
 * shapes are worked out by helpers, which leaves this code to set texture state and issue the SDL
 * calls.
 */
#include "engine/backend/sdl/frame_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/screen_cover.h"
#include "engine/backend/sdl/sdl_color.h"
#include "engine/backend/sdl/sprite_placement.h"

namespace engine::sdl {

namespace {

// An unturned, unmirrored copy skips the rotating path (costly in the software renderer).
void copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& rect, double angle, const SDL_FPoint& pivot,
          SDL_RendererFlip flip) {
    // The remainder is 0 for 360 or -720 as well, so whole turns also take the plain path.
    if (std::fmod(angle, 360.0) == 0 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, texture, nullptr, &rect);
    else SDL_RenderCopyExF(renderer, texture, nullptr, &rect, angle, &pivot, flip);
}

// Only the inked pieces of a mostly empty picture, each placed and turned as its part of the whole.
void copyPieces(SDL_Renderer* renderer, const HeldPicture& held, const SDL_FRect& rect, double angle,
                const SDL_FPoint& pivot, SDL_RendererFlip flip) {
    // Factors from picture pixels to screen pixels. A picture 200 wide shown 100 wide gives 0.5,
    // so a piece at 40 that is 20 wide lands at 20 and is 10 wide.
    const float sx = rect.w / static_cast<float>(held.width), sy = rect.h / static_cast<float>(held.height);
    const bool plain = std::fmod(angle, 360.0) == 0 && flip == SDL_FLIP_NONE;
    for (const SDL_Rect& piece : held.pieces) {
        float x = static_cast<float>(piece.x) * sx, y = static_cast<float>(piece.y) * sy;
        const float w = static_cast<float>(piece.w) * sx, h = static_cast<float>(piece.h) * sy;
        // SDL mirrors each piece only within its own rectangle, so its place in the whole must be
        // mirrored too. In a width of 100, a piece at 20 that is 10 wide moves to 70.
        if (flip & SDL_FLIP_HORIZONTAL) x = rect.w - x - w;
        if (flip & SDL_FLIP_VERTICAL) y = rect.h - y - h;
        const SDL_FRect to{rect.x + x, rect.y + y, w, h};
        if (plain) {
            SDL_RenderCopyF(renderer, held.texture.get(), &piece, &to);
        } else {
            // SDL measures the centre from the piece's own corner. Taking off the piece's offset
            // makes all pieces turn about one screen point: a pivot at 50 is at 30 for a piece
            // that starts at 20.
            const SDL_FPoint centre{pivot.x - x, pivot.y - y};
            SDL_RenderCopyExF(renderer, held.texture.get(), &piece, &to, angle, &centre, flip);
        }
    }
}

}  // namespace

void FrameDrawer::draw(const DrawList& list, const ViewTransform* view) {
    const SDL_Color bg = toSdl(list.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Under an opaque sky that fills the screen the clear would only be painted over.
    if (!view || !opaqueCover(list, *view)) {
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
    }
    // Without a view the frame is just the background colour, and no item is drawn.
    if (!view) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);  // untextured geometry (lines) blends too
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawItem::Kind::Sprite: drawSprite(item, *view); break;
            case DrawItem::Kind::Line: drawLine(item, *view); break;
            case DrawItem::Kind::Text: drawText(item, *view); break;
        }
    }
}

bool FrameDrawer::opaqueCover(const DrawList& list, const ViewTransform& view) {
    cover_.clear();
    for (const DrawItem& item : list.items) {
        // A sprite that is even slightly see-through lets the background show, so it cannot count
        // towards the cover.
        if (item.kind != DrawItem::Kind::Sprite || toSdl(item.color).a != 255) continue;
        const SpritePlacement p = placeSprite(item, view);
        if (!p.visible()) continue;
        // The picture is asked for at the same size as in drawSprite, so its opacity is judged on
        // the same request.
        const HeldPicture* held = pictures_.picture(item.picture, p.rect.w, p.rect.h);
        SDL_FRect bounds;
        if (held && held->opaque && turnedBounds(p.rect, p.pivot, p.angle, bounds)) cover_.push_back(bounds);
    }
    if (cover_.empty()) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return coversScreen(cover_, static_cast<float>(w), static_cast<float>(h));
}

void FrameDrawer::drawSprite(const DrawItem& item, const ViewTransform& view) {
    if (item.color.a <= 0) return;
    const SpritePlacement p = placeSprite(item, view);
    if (!p.visible()) return;
    const HeldPicture* held = pictures_.picture(item.picture, p.rect.w, p.rect.h);
    if (!held) return;
    SDL_Texture* texture = held->texture.get();
    // SDL keeps colour and alpha on the texture itself, so both are set for each item; otherwise
    // the tint of an earlier sprite using the same texture would carry over.
    const SDL_Color c = toSdl(item.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An opaque picture drawn at full strength replaces what is beneath: no blending to pay for.
    if (held->opaque) SDL_SetTextureBlendMode(texture, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (!held->pieces.empty()) copyPieces(renderer_, *held, p.rect, p.angle, p.pivot, p.flip);
    else copy(renderer_, texture, p.rect, p.angle, p.pivot, p.flip);
}

void FrameDrawer::drawLine(const DrawItem& item, const ViewTransform& view) {
    lineGeometry(item, view, line_);
    if (!line_.visible()) return;
    SDL_RenderGeometry(renderer_, nullptr, line_.vertices.data(), static_cast<int>(line_.vertices.size()),
                       line_.indices.data(), static_cast<int>(line_.indices.size()));
}

void FrameDrawer::drawText(const DrawItem& item, const ViewTransform& view) {
    // A zero scale has to stop here: stretch divides by scale.y, and the width limit further down
    // divides by stretch.
    if (item.color.a <= 0 || item.text.empty() || item.scale.x == 0 || item.scale.y == 0) return;
    // Height of one line on screen: a textSize of 0.5 at scale 2 with 100 pixels per unit gives
    // 100.
    const float linePixels = item.textSize * std::fabs(item.scale.y) * view.pixelsPerUnit;
    // Written as a negation so that a NaN height is refused along with lines under one pixel.
    if (!(linePixels >= 1)) return;
    // Below the limit the rounding stands: 20.4 is painted at 20 and enlarge stays 1. Above it,
    // the text is painted at the limit and enlarge makes up the rest.
    const int painted = std::min(kMaxPaintedLinePixels, static_cast<int>(std::lround(linePixels)));
    // Drawn at the painted size (crisp) unless the line is taller than we paint.
    const float enlarge = linePixels > static_cast<float>(kMaxPaintedLinePixels)
                              ? linePixels / static_cast<float>(kMaxPaintedLinePixels)
                              : 1.0f;
    // The painted size already accounts for scale.y, so only the ratio is left for the width: a
    // scale of 3 by 2 stretches it by 1.5.
    const float stretch = std::fabs(item.scale.x) / std::fabs(item.scale.y);
    TextRequest request{item.font, item.text, painted, item.lineSpacing, item.alignment, item.anchor};
    request.outlineWidth = item.outlineWidth;
    if (item.maxWidth > 0) {
        // The limit on screen, in the painted texture's pixels.
        const float screen = item.maxWidth * std::fabs(item.scale.x) * view.pixelsPerUnit;
        // Undoes the widening applied when drawing: with enlarge 1 and stretch 1.5, a limit of 300
        // screen pixels becomes 200 in the texture. The result is kept at 1 or more, however small
        // the limit.
        request.maxWidthPixels = std::max(1, static_cast<int>(std::floor(screen / (enlarge * stretch))));
    }
    const TextTexture* t = texts_.texture(request);
    if (!t) return;
    const float sx = enlarge * stretch * t->drawScale;
    const float sy = enlarge * t->drawScale;
    const bool mirrorX = item.scale.x < 0, mirrorY = item.scale.y < 0;
    // Mirroring happens inside the rectangle, so the anchor moves to the opposite side: at 10 in a
    // text 100 wide, it becomes 90. Once scaled, it serves both to place the anchor on the item's
    // position and as the turning point.
    SDL_FPoint pivot{(mirrorX ? t->size.x - t->anchor.x : t->anchor.x) * sx,
                     (mirrorY ? t->size.y - t->anchor.y : t->anchor.y) * sy};
    const Vec2 at = view.toScreen(item.position);
    // SDL turns clockwise for positive angles, hence the minus sign. The camera's rotation is
    // taken off first, so an item at 30 under a camera at 10 is drawn at -20.
    const double angle = -(static_cast<double>(item.rotation) - view.cameraRotation);
    SDL_FRect rect{at.x - pivot.x, at.y - pivot.y, t->size.x * sx, t->size.y * sy};
    if (angle == 0 && sx == 1 && sy == 1) {
        // Whole pixels keep unscaled text sharp.
        rect.x = std::round(rect.x);
        rect.y = std::round(rect.y);
    }
    const auto flip =
        static_cast<SDL_RendererFlip>((mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0));
    if (t->outline) {
        // The rim fades with the text.
        const SDL_Color o = toSdl(item.outlineColor.withAlpha(item.outlineColor.a * item.color.a));
        SDL_SetTextureColorMod(t->outline.get(), o.r, o.g, o.b);
        SDL_SetTextureAlphaMod(t->outline.get(), o.a);
        // The outline goes down first so that the letters cover it where they overlap. Sharing the
        // rectangle, angle and pivot keeps the two in step when turned or mirrored.
        copy(renderer_, t->outline.get(), rect, angle, pivot, flip);
    }
    const SDL_Color c = toSdl(item.color);
    SDL_SetTextureColorMod(t->texture.get(), c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture.get(), c.a);
    copy(renderer_, t->texture.get(), rect, angle, pivot, flip);
}

}  // namespace engine::sdl
