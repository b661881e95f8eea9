#include "engine/backend/web/canvas_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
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
    if (w > 0) m.a /= w, m.b /= w;
    if (h > 0) m.c /= h, m.d /= h;
    return m;
}

UnitMap shifted(const UnitMap& m, float x, float y) {
    UnitMap out = m;
    out.e = m.a * x + m.c * y + m.e;
    out.f = m.b * x + m.d * y + m.f;
    return out;
}

// Smoothing reaches a pixel or so past a shape's edge.
constexpr int kMargin = 2;
// More separate parts than this are merged into one round them all.
constexpr std::size_t kMostParts = 8;

PixelRect boundsOf(float left, float top, float right, float bottom) {
    constexpr float kFar = 1e7f;  // far outside any screen, or not a number: nothing to see
    if (!(left > -kFar && top > -kFar && right < kFar && bottom < kFar)) return {};
    const int x = static_cast<int>(std::floor(left)) - kMargin, y = static_cast<int>(std::floor(top)) - kMargin;
    return {x, y, static_cast<int>(std::ceil(right)) + kMargin - x, static_cast<int>(std::ceil(bottom)) + kMargin - y};
}

// The screen box of a w x h pixel box placed by map m (its own pixels to the screen).
PixelRect mappedBounds(const UnitMap& m, float w, float h, float grow) {
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (const auto& [u, v] : {std::pair{-grow, -grow}, {w + grow, -grow}, {-grow, h + grow}, {w + grow, h + grow}}) {
        const float x = m.a * u + m.c * v + m.e, y = m.b * u + m.d * v + m.f;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    return boundsOf(left, top, right, bottom);
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

PixelRect inside(const PixelRect& r, const PixelRect& screen) {
    const int x = std::max(r.x, screen.x), y = std::max(r.y, screen.y);
    const int right = std::min(r.x + r.w, screen.x + screen.w), bottom = std::min(r.y + r.h, screen.y + screen.h);
    return right > x && bottom > y ? PixelRect{x, y, right - x, bottom - y} : PixelRect{};
}

long long areaOf(const PixelRect& r) { return static_cast<long long>(r.w) * r.h; }

template <std::size_t N>
void put(CanvasCall& call, const float (&values)[N]) {
    static_assert(N <= sizeof(call.values) / sizeof(call.values[0]));
    std::copy(values, values + N, call.values);
    call.valueCount = static_cast<int>(N);
}

void play(const CanvasCall& c) {
    const float* v = c.values;
    switch (c.kind) {
        case CanvasCall::Kind::Picture:
            moonshiftDrawPicture(c.name.c_str(), c.w, c.h, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
            break;
        case CanvasCall::Kind::Line:
            moonshiftDrawLine(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12]);
            break;
        case CanvasCall::Kind::Text:
            moonshiftDrawText(c.name.c_str(), v[0], c.text.c_str(), v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                              v[9], v[10], v[11], v[12], v[13], v[14], v[15]);
            break;
    }
}

void drawSprite(const DrawItem& item, const sdl::ViewTransform& view, std::vector<CanvasCall>& out) {
    if (item.color.a <= 0 || item.picture.empty()) return;
    const float w = item.size.x * item.scale.x * view.pixelsPerUnit;
    const float h = item.size.y * item.scale.y * view.pixelsPerUnit;
    const bool mirrorX = item.flipX != (w < 0), mirrorY = h < 0;
    const float aw = std::fabs(w), ah = std::fabs(h);
    if (aw < 0.5f || ah < 0.5f) return;
    const Vec2 pivot{(mirrorX ? 1 - item.pivot.x : item.pivot.x) * aw,
                     (mirrorY ? item.pivot.y : 1 - item.pivot.y) * ah};
    const double angle = -(static_cast<double>(item.rotation) - view.cameraRotation);
    const UnitMap m = boxMap(aw, ah, pivot, view.toScreen(item.position), angle, mirrorX, mirrorY);
    CanvasCall& call = out.emplace_back();
    call.kind = CanvasCall::Kind::Picture;
    call.name = item.picture;
    call.w = sdl::sizeBucket(aw);
    call.h = sdl::sizeBucket(ah);
    put(call, {item.color.r, item.color.g, item.color.b, item.color.a, m.a, m.b, m.c, m.d, m.e, m.f});
    call.bounds = mappedBounds(m, 1, 1, 0);
}

void drawLine(const DrawItem& item, const sdl::ViewTransform& view, std::vector<CanvasCall>& out) {
    const Vec2 a = view.toScreen(item.from), b = view.toScreen(item.to);
    const float width = std::fabs(item.width) * view.pixelsPerUnit;
    if (!(width > 0) || (std::fabs(b.x - a.x) < 1e-3f && std::fabs(b.y - a.y) < 1e-3f)) return;
    if (item.color.a <= 0 && item.endColor.a <= 0) return;
    // A line thinner than a pixel keeps its weight by fading, as on the desktop.
    const float fade = std::fmin(1.0f, width);
    const float drawnWidth = std::fmax(width, 1.0f);
    CanvasCall& call = out.emplace_back();
    call.kind = CanvasCall::Kind::Line;
    put(call, {a.x, a.y, b.x, b.y, drawnWidth, item.color.r, item.color.g, item.color.b, item.color.a * fade,
               item.endColor.r, item.endColor.g, item.endColor.b, item.endColor.a * fade});
    const float half = drawnWidth / 2;
    call.bounds = boundsOf(std::fmin(a.x, b.x) - half, std::fmin(a.y, b.y) - half, std::fmax(a.x, b.x) + half,
                           std::fmax(a.y, b.y) + half);
}

// Whether a text may reach the screen, before it is measured (measuring costs a call to the page
// per line): no letter is wider than two ems, and no block reaches farther from its anchor than
// its longest line and all its lines, stretched, turned any way.
bool mayShow(const DrawItem& item, const sdl::ViewTransform& view, float linePixels, const PixelRect& screen) {
    std::size_t longest = 0, lineCount = 1, length = 0;
    for (const char c : item.text) {
        if (c == '\n') {
            ++lineCount;
            length = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // one letter, however many bytes
            longest = std::max(longest, ++length);
        }
    }
    const float stretch = std::fmax(1.0f, std::fabs(item.scale.x) / std::fabs(item.scale.y));
    const float reach = (static_cast<float>(longest) * 2 * linePixels * stretch +
                         static_cast<float>(lineCount) * linePixels * std::fmax(1.0f, item.lineSpacing)) *
                            (1 + item.outlineWidth) +
                        4;
    const Vec2 at = view.toScreen(item.position);
    return at.x + reach > static_cast<float>(screen.x) && at.x - reach < static_cast<float>(screen.x + screen.w) &&
           at.y + reach > static_cast<float>(screen.y) && at.y - reach < static_cast<float>(screen.y + screen.h);
}

void drawText(const DrawItem& item, const sdl::ViewTransform& view, const PixelRect& screen,
              std::set<std::string>& fontsWanted, std::vector<CanvasCall>& out) {
    if (item.color.a <= 0 || item.text.empty() || item.scale.x == 0 || item.scale.y == 0) return;
    float linePixels = item.textSize * std::fabs(item.scale.y) * view.pixelsPerUnit;
    if (!(linePixels >= 1)) return;
    if (!mayShow(item, view, linePixels, screen)) {
        // Its font is fetched all the same, so that it is there when the text comes into view.
        if (fontsWanted.insert(item.font).second) moonshiftWantFont(item.font.c_str());
        return;
    }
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
    const UnitMap block =
        pixelMap(boxMap(w, h, pivot, view.toScreen(item.position), angle, mirrorX, mirrorY), layout.size.x, h);
    // Letters may reach past the block's line boxes (accents, tails) and the rim past the letters.
    const PixelRect bounds = mappedBounds(block, layout.size.x, h, outline + em * 0.3f + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const UnitMap m =
            shifted(block, layout.lineOrigins[i].x, layout.lineOrigins[i].y + linePixels * kBaselineInLine);
        CanvasCall& call = out.emplace_back();
        call.kind = CanvasCall::Kind::Text;
        call.name = item.font;
        call.text = lines[i];
        put(call, {em, item.color.r, item.color.g, item.color.b, item.color.a, outline, item.outlineColor.r,
                   item.outlineColor.g, item.outlineColor.b, item.outlineColor.a * item.color.a, m.a, m.b, m.c, m.d,
                   m.e, m.f});
        call.bounds = bounds;
    }
}

}  // namespace

UnitMap boxMap(float w, float h, Vec2 pivot, Vec2 at, double angle, bool mirrorX, bool mirrorY) {
    const double rad = angle * 3.14159265358979323846 / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    // Mirroring happens inside the box; the box is then turned about the pivot.
    const float su = mirrorX ? -w : w, ou = (mirrorX ? w : 0) - pivot.x;
    const float sv = mirrorY ? -h : h, ov = (mirrorY ? h : 0) - pivot.y;
    UnitMap m;
    m.a = cs * su;
    m.b = sn * su;
    m.c = -sn * sv;
    m.d = cs * sv;
    m.e = cs * ou - sn * ov + at.x;
    m.f = sn * ou + cs * ov + at.y;
    return m;
}

bool CanvasCall::sameLook(const CanvasCall& o) const {
    return kind == o.kind && w == o.w && h == o.h && valueCount == o.valueCount &&
           std::memcmp(values, o.values, sizeof(float) * static_cast<std::size_t>(valueCount)) == 0 && name == o.name &&
           text == o.text;
}

std::vector<PixelRect> changedParts(const std::vector<CanvasCall>& before, const std::vector<CanvasCall>& now,
                                    const PixelRect& screen) {
    std::vector<PixelRect> parts;
    const auto add = [&](const CanvasCall& c) {
        if (const PixelRect in = inside(c.bounds, screen); !in.empty()) parts.push_back(in);
    };
    // What both frames begin and end with alike; the calls between differ, or may have moved.
    std::size_t head = 0;
    while (head < before.size() && head < now.size() && now[head].sameLook(before[head])) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           now[now.size() - 1 - tail].sameLook(before[before.size() - 1 - tail]))
        ++tail;
    if (before.size() == now.size()) {
        for (std::size_t i = head; i + tail < now.size(); ++i)
            if (!now[i].sameLook(before[i])) add(before[i]), add(now[i]);
    } else {
        for (std::size_t i = head; i + tail < before.size(); ++i) add(before[i]);
        for (std::size_t i = head; i + tail < now.size(); ++i) add(now[i]);
    }
    // Parts that meet become one, until none meet.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < parts.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < parts.size() && !joined; ++j)
                if (parts[i].meets(parts[j])) {
                    parts[i] = unite(parts[i], parts[j]);
                    parts.erase(parts.begin() + static_cast<long>(j));
                    joined = true;
                }
    }
    if (parts.size() > kMostParts) {
        PixelRect all;
        for (const PixelRect& r : parts) all = unite(all, r);
        parts = {all};
    }
    long long total = 0;
    for (const PixelRect& r : parts) total += areaOf(r);
    // Most of the screen: one pass over it all costs less than replaying the calls part by part.
    if (total * 5 > areaOf(screen) * 3) return {screen};
    return parts;
}

void CanvasDrawer::record(const DrawList& list, const sdl::ViewTransform& view, const PixelRect& screen) {
    next_.clear();
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawItem::Kind::Sprite: drawSprite(item, view, next_); break;
            case DrawItem::Kind::Line: drawLine(item, view, next_); break;
            case DrawItem::Kind::Text: drawText(item, view, screen, fontsWanted_, next_); break;
        }
    }
}

void CanvasDrawer::draw(const DrawList& list, const sdl::ViewTransform* view, bool whole) {
    const int width = static_cast<int>(moonshiftScreenWidth()), height = static_cast<int>(moonshiftScreenHeight());
    const PixelRect screen{0, 0, width, height};
    if (view) record(list, *view, screen);
    else next_.clear();
    const Color& bg = list.background;
    whole = whole || !drawn_ || width != width_ || height != height_ || !view || bg.r != background_.r ||
            bg.g != background_.g || bg.b != background_.b;
    const std::vector<PixelRect> parts = whole ? std::vector<PixelRect>{screen} : changedParts(shown_, next_, screen);
    std::swap(shown_, next_);
    drawn_ = true;
    width_ = width;
    height_ = height;
    background_ = bg;
    if (parts.size() == 1 && parts.front().x == 0 && parts.front().y == 0 && parts.front().w == width &&
        parts.front().h == height) {
        moonshiftBeginFrame(bg.r, bg.g, bg.b);
        // A call wholly off the screen is not made: its picture is not even rasterised.
        for (const CanvasCall& c : shown_)
            if (c.bounds.meets(screen)) play(c);
        return;
    }
    // Counted as presented even when nothing on screen differs (what changed lies outside it).
    moonshiftBeginPartialFrame();
    for (const PixelRect& part : parts) {
        moonshiftClipBegin(part.x, part.y, part.w, part.h, bg.r, bg.g, bg.b);
        for (const CanvasCall& c : shown_)
            if (c.bounds.meets(part)) play(c);
        moonshiftClipEnd();
    }
}

}  // namespace engine::web
