#include "engine/backend/sdl/frame_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/screen_cover.h"
#include "engine/backend/sdl/sdl_color.h"
#include "engine/backend/sdl/sprite_placement.h"

namespace engine::sdl {

namespace {

// The software renderer cuts a rectangle's corner and its size to whole pixels each on its own, so
// two rectangles meeting at a fraction of a pixel can leave a line of pixels that neither covers: a
// thin dark line through the sky or through a glow. Rectangles that meet are given whole-pixel edges.
SDL_FRect onWholePixels(float left, float top, float right, float bottom) {
    // Down, as the renderer cuts a corner: a copy moved within the pixels it covers stays the same.
    const float l = std::floor(left), t = std::floor(top);
    return {l, t, std::floor(right) - l, std::floor(bottom) - t};
}

// Only the inked pieces of a mostly empty picture, each placed and turned as its part of the whole;
// neighbouring pieces share their whole-pixel edges.
void copyPieces(CommandList& out, const HeldPicture& held, const SDL_FRect& rect, double angle, const SDL_FPoint& pivot,
                SDL_RendererFlip flip, SDL_Color tint, SDL_BlendMode blend) {
    const float sx = rect.w / static_cast<float>(held.width), sy = rect.h / static_cast<float>(held.height);
    for (const SDL_Rect& piece : held.pieces) {
        float x = static_cast<float>(piece.x) * sx, y = static_cast<float>(piece.y) * sy;
        const float w = static_cast<float>(piece.w) * sx, h = static_cast<float>(piece.h) * sy;
        if (flip & SDL_FLIP_HORIZONTAL) x = rect.w - x - w;
        if (flip & SDL_FLIP_VERTICAL) y = rect.h - y - h;
        const SDL_FRect to = onWholePixels(rect.x + x, rect.y + y, rect.x + x + w, rect.y + y + h);
        if (to.w <= 0 || to.h <= 0) continue;
        // Turned about the picture's one pivot, wherever the piece's rounded corner fell.
        out.copy(held.texture.get(), &piece, to, angle, {rect.x + pivot.x - to.x, rect.y + pivot.y - to.y}, flip, tint,
                 blend);
    }
}

// An opaque tile grown outward to whole pixels (and by one more when turned, whose pivot the
// renderer also cuts to a whole pixel), so tiles that meet leave no line of what lies under them.
SDL_FRect coveringWholePixels(const SDL_FRect& rect, double angle) {
    const float grow = angle == 0 ? 0.0f : 1.0f;
    const float l = std::floor(rect.x) - grow, t = std::floor(rect.y) - grow;
    return {l, t, std::ceil(rect.x + rect.w) + grow - l, std::ceil(rect.y + rect.h) + grow - t};
}

// How many quarter turns (clockwise on screen) a copy takes when it is a whole number of them and
// not mirrored: such a copy is drawn from a picture held turned. 0 for every other copy.
int quarterTurnsOf(const SpritePlacement& p) {
    if (p.flip != SDL_FLIP_NONE) return 0;
    double turns = std::fmod(p.angle, 360.0);
    if (turns < 0) turns += 360;
    if (turns != 90 && turns != 180 && turns != 270) return 0;
    return static_cast<int>(turns / 90);
}

}  // namespace

void FrameDrawer::record(const DrawList& list, const ViewTransform* view, const SDL_Rect& screen, CommandList& out) {
    out.clear();
    pictures_.beginFrame();
    texts_.beginFrame();
    // Under an opaque sky that fills the screen the clear would only be painted over.
    if (!view || !opaqueCover(list, *view, screen)) {
        const SDL_Color bg = toSdl(list.background);
        out.fill(screen, {bg.r, bg.g, bg.b, 255});
    }
    if (!view) return;
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawItem::Kind::Sprite: recordSprite(item, *view, out); break;
            case DrawItem::Kind::Line: recordLine(item, *view, out); break;
            case DrawItem::Kind::Text: recordText(item, *view, out); break;
        }
    }
}

void FrameDrawer::draw(const DrawList& list, const ViewTransform* view) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const SDL_Rect screen{0, 0, w, h};
    record(list, view, screen, scratch_);
    playCommands(renderer_, scratch_, screen);
}

bool FrameDrawer::opaqueCover(const DrawList& list, const ViewTransform& view, const SDL_Rect& screen) {
    cover_.clear();
    for (const DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Sprite || toSdl(item.color).a != 255) continue;
        const SpritePlacement p = placeSprite(item, view);
        if (!p.visible()) continue;
        const HeldPicture* held = pictures_.picture(item.picture, p.rect.w, p.rect.h, quarterTurnsOf(p));
        SDL_FRect bounds;
        if (held && held->opaque && turnedBounds(p.rect, p.pivot, p.angle, bounds)) cover_.push_back(bounds);
    }
    if (cover_.empty()) return false;
    return coversScreen(cover_, static_cast<float>(screen.w), static_cast<float>(screen.h));
}

void FrameDrawer::recordSprite(const DrawItem& item, const ViewTransform& view, CommandList& out) {
    if (item.color.a <= 0) return;
    const SpritePlacement p = placeSprite(item, view);
    if (!p.visible()) return;
    // A copy turned by quarter turns (the sky of a landscape window) is the turned picture copied
    // upright where the turn puts it: no turning by the renderer, whose turned copies do not meet.
    const int turns = quarterTurnsOf(p);
    SDL_FRect rect = p.rect;
    SDL_FPoint pivot = p.pivot;
    double angle = p.angle;
    if (turns != 0 && turnedBounds(p.rect, p.pivot, p.angle, rect)) {
        angle = 0;
        pivot = {};
    }
    const HeldPicture* held = pictures_.picture(item.picture, p.rect.w, p.rect.h, turns);
    if (!held) return;
    const SDL_Color c = toSdl(item.color);
    // An opaque picture drawn at full strength replaces what is beneath: no blending to pay for.
    const SDL_BlendMode blend = held->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!held->pieces.empty()) {
        copyPieces(out, *held, rect, angle, pivot, p.flip, c, blend);
    } else if (blend == SDL_BLENDMODE_NONE) {
        const SDL_FRect to = coveringWholePixels(rect, angle);
        out.copy(held->texture.get(), nullptr, to, angle, {rect.x + pivot.x - to.x, rect.y + pivot.y - to.y}, p.flip, c,
                 blend);
    } else if (angle == 0) {
        // Upright copies that meet (tiles of a translucent sky) meet on whole pixels, as pieces do.
        const SDL_FRect to = onWholePixels(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h);
        out.copy(held->texture.get(), nullptr, to, 0, {rect.x + pivot.x - to.x, rect.y + pivot.y - to.y}, p.flip, c,
                 blend);
    } else {
        out.copy(held->texture.get(), nullptr, rect, angle, pivot, p.flip, c, blend);
    }
}

void FrameDrawer::recordLine(const DrawItem& item, const ViewTransform& view, CommandList& out) {
    lineGeometry(item, view, line_);
    if (line_.visible()) out.triangles(line_.vertices, line_.indices);
}

void FrameDrawer::recordText(const DrawItem& item, const ViewTransform& view, CommandList& out) {
    if (item.color.a <= 0 || item.text.empty() || item.scale.x == 0 || item.scale.y == 0) return;
    const float linePixels = item.textSize * std::fabs(item.scale.y) * view.pixelsPerUnit;
    if (!(linePixels >= 1)) return;
    const int painted = std::min(kMaxPaintedLinePixels, static_cast<int>(std::lround(linePixels)));
    // Drawn at the painted size (crisp) unless the line is taller than we paint.
    const float enlarge = linePixels > static_cast<float>(kMaxPaintedLinePixels)
                              ? linePixels / static_cast<float>(kMaxPaintedLinePixels)
                              : 1.0f;
    const float stretch = std::fabs(item.scale.x) / std::fabs(item.scale.y);
    TextRequest request{item.font, item.text, painted, item.lineSpacing, item.alignment, item.anchor};
    request.outlineWidth = item.outlineWidth;
    if (item.maxWidth > 0) {
        // The limit on screen, in the painted texture's pixels.
        const float screen = item.maxWidth * std::fabs(item.scale.x) * view.pixelsPerUnit;
        request.maxWidthPixels = std::max(1, static_cast<int>(std::floor(screen / (enlarge * stretch))));
    }
    const TextTexture* t = texts_.texture(request);
    if (!t) return;
    const float sx = enlarge * stretch * t->drawScale;
    const float sy = enlarge * t->drawScale;
    const bool mirrorX = item.scale.x < 0, mirrorY = item.scale.y < 0;
    SDL_FPoint pivot{(mirrorX ? t->size.x - t->anchor.x : t->anchor.x) * sx,
                     (mirrorY ? t->size.y - t->anchor.y : t->anchor.y) * sy};
    const Vec2 at = view.toScreen(item.position);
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
        out.copy(t->outline.get(), nullptr, rect, angle, pivot, flip, o, SDL_BLENDMODE_BLEND);
    }
    out.copy(t->texture.get(), nullptr, rect, angle, pivot, flip, toSdl(item.color), SDL_BLENDMODE_BLEND);
}

}  // namespace engine::sdl
