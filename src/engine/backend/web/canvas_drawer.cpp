/*
 * Turns a draw list into calls on the page's canvas, one item at a time in list order, so later
 * items land on top of earlier ones. Sprites and texts are reduced to a box with a pivot, which
 * boxMap turns into the affine map the page draws through; lines need only their two end points.
 * Texts are measured by the page first, laid out as a block, then drawn line by line. Nothing is
 * remembered here between frames.
 */
#include "engine/backend/web/canvas_drawer.h"

#include <cmath>
#include <vector>

#include "engine/backend/sdl/size_bucket.h"
#include "engine/backend/sdl/text_layout.h"
#include "engine/backend/sdl/view_transform.h"
#include "engine/backend/web/browser.h"

namespace engine::web {

namespace {

// The desktop's font metrics: a line is 1.17 em tall and its baseline 0.795 of the way down, so
// the same text stands at the same place in both builds.
constexpr float kEmPerLineHeight = 1.0f / 1.17f;
constexpr float kBaselineInLine = 0.795f;

// The map of a box's own pixels (not the unit square) for a box of w x h pixels.
UnitMap pixelMap(UnitMap m, float w, float h) {
    // The columns of the map span the whole box, so dividing by its size makes them the step for
    // one pixel; a zero size is left undivided.
    if (w > 0) m.a /= w, m.b /= w;
    if (h > 0) m.c /= h, m.d /= h;
    return m;
}

// The offset goes through the map itself, so it turns, stretches and mirrors with the block; the
// axes stay unchanged.
UnitMap shifted(const UnitMap& m, float x, float y) {
    UnitMap out = m;
    out.e = m.a * x + m.c * y + m.e;
    out.f = m.b * x + m.d * y + m.f;
    return out;
}

void drawSprite(const DrawItem& item, const sdl::ViewTransform& view) {
    if (item.color.a <= 0 || item.picture.empty()) return;
    const float w = item.size.x * item.scale.x * view.pixelsPerUnit;
    const float h = item.size.y * item.scale.y * view.pixelsPerUnit;
    // The sizes keep their sign up to here: flipX together with a negative width cancel out and
    // draw unmirrored.
    const bool mirrorX = item.flipX != (w < 0), mirrorY = h < 0;
    const float aw = std::fabs(w), ah = std::fabs(h);
    if (aw < 0.5f || ah < 0.5f) return;
    // The item's pivot counts up from the bottom and the box's counts down from the top, hence 1 -
    // y when unmirrored. Mirroring swaps the side: pivot.x 0.25 in a box 100 wide becomes 75.
    const Vec2 pivot{(mirrorX ? 1 - item.pivot.x : item.pivot.x) * aw,
                     (mirrorY ? item.pivot.y : 1 - item.pivot.y) * ah};
    const double angle = -(static_cast<double>(item.rotation) - view.cameraRotation);
    const UnitMap m = boxMap(aw, ah, pivot, view.toScreen(item.position), angle, mirrorX, mirrorY);
    // Only the raster size is rounded up (100 px asks for 104); the map keeps the exact size, so
    // zooming stays smooth.
    moonshiftDrawPicture(item.picture.c_str(), sdl::sizeBucket(aw), sdl::sizeBucket(ah), item.color.r, item.color.g,
                         item.color.b, item.color.a, m.a, m.b, m.c, m.d, m.e, m.f);
}

void drawLine(const DrawItem& item, const sdl::ViewTransform& view) {
    const Vec2 a = view.toScreen(item.from), b = view.toScreen(item.to);
    const float width = std::fabs(item.width) * view.pixelsPerUnit;
    // Written as a negation so that a NaN width is rejected too.
    if (!(width > 0) || (std::fabs(b.x - a.x) < 1e-3f && std::fabs(b.y - a.y) < 1e-3f)) return;
    if (item.color.a <= 0 && item.endColor.a <= 0) return;
    // A line thinner than a pixel keeps its weight by fading, as on the desktop.
    const float fade = std::fmin(1.0f, width);
    // A width of 0.4 px is drawn 1 px wide at 0.4 of its alpha.
    moonshiftDrawLine(a.x, a.y, b.x, b.y, std::fmax(width, 1.0f), item.color.r, item.color.g, item.color.b,
                      item.color.a * fade, item.endColor.r, item.endColor.g, item.endColor.b, item.endColor.a * fade);
}

void drawText(const DrawItem& item, const sdl::ViewTransform& view) {
    if (item.color.a <= 0 || item.text.empty() || item.scale.x == 0 || item.scale.y == 0) return;
    // The vertical scale alone sets the font size; any difference in the horizontal scale is
    // applied later as a stretch.
    float linePixels = item.textSize * std::fabs(item.scale.y) * view.pixelsPerUnit;
    if (!(linePixels >= 1)) return;
    const std::vector<std::string> lines = sdl::splitLines(item.text);
    const auto measure = [&](float em) {
        std::vector<float> widths;
        widths.reserve(lines.size());
        for (const std::string& line : lines) widths.push_back(moonshiftTextWidth(item.font.c_str(), em, line.c_str()));
        return widths;
    };
    const auto outlineOf = [&](float pixels) { return std::fmin(item.outlineWidth, 0.25f) * pixels; };
    float em = linePixels * kEmPerLineHeight;
    std::vector<float> widths = measure(em);
    sdl::TextBlockLayout layout =
        sdl::layoutTextBlock(widths, linePixels, item.lineSpacing, item.alignment, item.anchor, outlineOf(linePixels));
    if (item.maxWidth > 0) {
        // The limit in the block's own pixels (before its width is stretched by the object's scale).
        const float limit = item.maxWidth * std::fabs(item.scale.y) * view.pixelsPerUnit;
        // A block 200 px wide with a limit of 100 gives 0.5, so 40 px lines become 20 px and
        // everything is measured and laid out anew at that size.
        const float fit = sdl::fitScale(layout.size.x, limit);
        if (fit < 1) {
            linePixels *= fit;
            em = linePixels * kEmPerLineHeight;
            widths = measure(em);
            layout = sdl::layoutTextBlock(widths, linePixels, item.lineSpacing, item.alignment, item.anchor,
                                          outlineOf(linePixels));
        }
    }
    if (!(layout.size.x > 0) || !(layout.size.y > 0)) return;
    const float outline = item.outlineWidth > 0 ? outlineOf(linePixels) : 0;
    const float sx = std::fabs(item.scale.x) / std::fabs(item.scale.y);
    const bool mirrorX = item.scale.x < 0, mirrorY = item.scale.y < 0;
    const float w = layout.size.x * sx, h = layout.size.y;
    const Vec2 pivot{(mirrorX ? layout.size.x - layout.anchor.x : layout.anchor.x) * sx,
                     mirrorY ? layout.size.y - layout.anchor.y : layout.anchor.y};
    const double angle = -(static_cast<double>(item.rotation) - view.cameraRotation);
    // Dividing by the unstretched width leaves the horizontal stretch in the map: a layout 200
    // wide drawn 400 wide steps 2 px per layout pixel.
    const UnitMap block =
        pixelMap(boxMap(w, h, pivot, view.toScreen(item.position), angle, mirrorX, mirrorY), layout.size.x, h);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still takes up its place in the layout.
        if (lines[i].empty()) continue;
        // Line origins are top left corners while text is placed by its baseline, so 20 px lines
        // are moved down by 15.9.
        const UnitMap m =
            shifted(block, layout.lineOrigins[i].x, layout.lineOrigins[i].y + linePixels * kBaselineInLine);
        moonshiftDrawText(item.font.c_str(), em, lines[i].c_str(), item.color.r, item.color.g, item.color.b,
                          item.color.a, outline, item.outlineColor.r, item.outlineColor.g, item.outlineColor.b,
                          item.outlineColor.a * item.color.a, m.a, m.b, m.c, m.d, m.e, m.f);
    }
}

}  // namespace

UnitMap boxMap(float w, float h, Vec2 pivot, Vec2 at, double angle, bool mirrorX, bool mirrorY) {
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    // Mirroring happens inside the box; the box is then turned about the pivot.
    const float su = mirrorX ? -w : w, ou = (mirrorX ? w : 0) - pivot.x;
    // A mirrored axis runs backwards from the far edge: with h = 100, v = 0 lands at 100 and v = 1
    // at 0, before the pivot is subtracted.
    const float sv = mirrorY ? -h : h, ov = (mirrorY ? h : 0) - pivot.y;
    UnitMap m;
    m.a = cs * su;
    m.b = sn * su;
    m.c = -sn * sv;
    m.d = cs * sv;
    // The pivot is already subtracted, so that point of the box stays put under the turn and lands
    // exactly at `at`.
    m.e = cs * ou - sn * ov + at.x;
    m.f = sn * ou + cs * ov + at.y;
    return m;
}

void drawFrame(const DrawList& list, const sdl::ViewTransform* view) {
    moonshiftBeginFrame(list.background.r, list.background.g, list.background.b);
    // Without a view the background has still been cleared.
    if (!view) return;
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawItem::Kind::Sprite: drawSprite(item, *view); break;
            case DrawItem::Kind::Line: drawLine(item, *view); break;
            case DrawItem::Kind::Text: drawText(item, *view); break;
        }
    }
}

}  // namespace engine::web
