/*
 * Records a frame's renderer calls, finds where two recorded frames differ, and replays the calls
 * that touch a given part of the screen. The CommandList methods store each call with its bounds;
 * changedArea() sets aside calls that sameLook() finds alike and merges the bounds of the others;
 * playCommands() draws a list clipped to one rectangle. All of this rests on the bounds: if they
 * are too small, stale pixels stay on screen. Triangle calls refer to the list's shared vertices
 * and indices by position, so a command means nothing without its list.
 */
#include "engine/backend/sdl/draw_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::sdl {

namespace {

// Smoothing and rounding in other renderers may reach a pixel past the rectangle.
constexpr int kMargin = 2;
// More separate rectangles than this are merged: each one replays the calls that touch it.
constexpr std::size_t kMostRectangles = 8;
// Past this many, one rectangle round them all is cheaper to find than a good few.
constexpr std::size_t kMostToSort = 64;

// Low edges are rounded down and high edges up, so a partly covered pixel counts, and then the
// margin is added. Left 10.4 and right 20.2 become 8 and 23, a width of 15.
SDL_Rect boundsOf(float left, float top, float right, float bottom) {
    const auto lo = [](float v) { return static_cast<int>(std::floor(v)) - kMargin; };
    const auto hi = [](float v) { return static_cast<int>(std::ceil(v)) + kMargin; };
    // Far outside any screen (or not a number): nothing that can be seen.
    constexpr float kFar = 1e7f;
    // Written as a negated "all in range" so that a NaN, which fails every comparison, ends up
    // here too. The test comes before the casts because an int cannot hold very large floats. An
    // empty rectangle intersects nothing, so playCommands() skips such a call.
    if (!(left > -kFar && top > -kFar && right < kFar && bottom < kFar)) return {0, 0, 0, 0};
    return {lo(left), lo(top), hi(right) - lo(left), hi(bottom) - lo(top)};
}

SDL_Rect copyBounds(const DrawCommand& c) {
    const SDL_FRect& r = c.target;
    if (c.angle == 0) return boundsOf(r.x, r.y, r.x + r.w, r.y + r.h);
    const double rad = c.angle * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    // `centre` is relative to the target's top left, so adding the two gives the pivot on screen.
    const double px = r.x + c.centre.x, py = r.y + c.centre.y;
    // The extents start inside out, so the first corner sets all four. Each corner is then turned
    // about the pivot: a 4 by 2 target at (0, 0), turned by 90 degrees about (2, 1), sends (0, 0)
    // to (3, -1) and (4, 2) to (1, 3), so the box runs from 1 to 3 across and from -1 to 3 down.
    double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
    for (const auto& [x, y] : {std::pair{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
        const double dx = x - px, dy = y - py;
        const double sx = px + dx * cs - dy * sn, sy = py + dx * sn + dy * cs;
        left = std::min(left, sx), right = std::max(right, sx);
        top = std::min(top, sy), bottom = std::max(bottom, sy);
    }
    return boundsOf(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                    static_cast<float>(bottom));
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// As the software renderer places a copy: each number cut towards zero on its own.
bool samePixels(const SDL_FRect& a, const SDL_FRect& b) {
    // An x of 10.2 and one of 10.9 both cut to 10 and count as equal, while 9.9 and 10.1 differ
    // although they lie closer together.
    const auto cut = [](float v) { return static_cast<long long>(v); };
    return cut(a.x) == cut(b.x) && cut(a.y) == cut(b.y) && cut(a.w) == cut(b.w) && cut(a.h) == cut(b.h);
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    // Exact comparison, unlike that of copies: a corner moved by a fraction of a pixel can change
    // which pixels a triangle covers.
    return a.position.x == b.position.x && a.position.y == b.position.y && sameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Widened before the multiplication, so the product is not limited to the range of an int.
long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Rectangles that overlap or touch become one; then the pair that wastes least is joined until
// few are left. A frame that changes most of the screen is drawn whole.
std::vector<SDL_Rect> merged(std::vector<SDL_Rect> rects, const SDL_Rect& screen) {
    if (rects.size() > kMostToSort) {
        SDL_Rect all = rects.front();
        for (const SDL_Rect& r : rects) all = unite(all, r);
        rects = {all};
    }
    // A joined rectangle is larger and may now reach one it missed before, so the search starts
    // afresh after each join and ends with a pass that joins none. Each join removes a rectangle,
    // so the loop must end.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
                // Grown by a pixel on each side because SDL does not count a shared edge as an
                // intersection: x 0 to 10 and x 10 to 15 only touch, yet are to be joined.
                const SDL_Rect grown{rects[i].x - 1, rects[i].y - 1, rects[i].w + 2, rects[i].h + 2};
                if (!SDL_HasIntersection(&grown, &rects[j])) continue;
                rects[i] = unite(rects[i], rects[j]);
                // `j` is greater than `i`, so erasing it leaves the joined rectangle where it is.
                rects.erase(rects.begin() + static_cast<long>(j));
                joined = true;
            }
    }
    while (rects.size() > kMostRectangles) {
        std::size_t bestI = 0, bestJ = 1;
        long long bestWaste = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // The waste is the area the union adds. Two 10 by 10 squares with a gap of 10
                // between them have a union of 30 by 10, so joining them wastes 300 - 200 = 100
                // pixels.
                const long long waste = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
            }
        rects[bestI] = unite(rects[bestI], rects[bestJ]);
        rects.erase(rects.begin() + static_cast<long>(bestJ));
    }
    long long total = 0;
    for (const SDL_Rect& r : rects) total += area(r);
    // This is the test "more than three fifths" in whole numbers: on a 540 by 960 screen the whole
    // is drawn once the parts exceed 311040 pixels.
    if (total * 5 > area(screen) * 3) return {screen};
    return rects;
}

}  // namespace

void CommandList::fill(const SDL_Rect& screen, SDL_Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.target = {static_cast<float>(screen.x), static_cast<float>(screen.y), static_cast<float>(screen.w),
                static_cast<float>(screen.h)};
    c.tint = color;
    c.blend = SDL_BLENDMODE_NONE;
    // A fill covers whole pixels exactly, so its bounds need no margin.
    c.bounds = screen;
    commands.push_back(c);
}

void CommandList::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, double angle,
                       const SDL_FPoint& centre, SDL_RendererFlip flip, SDL_Color tint, SDL_BlendMode blend) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Copy;
    c.texture = texture;
    // Without a source the rectangle keeps its zero width, which playCommands() takes to mean the
    // whole texture.
    if (source) c.source = *source;
    c.target = target;
    // 360 and -720 become 0, which gives tight bounds and the plain copy in playCommands(). Other
    // angles stay as given, so 10 and 370 compare as different and only cost a redraw.
    c.angle = std::fmod(angle, 360.0) == 0 ? 0 : angle;
    c.centre = centre;
    c.flip = flip;
    c.tint = tint;
    c.blend = blend;
    // Works from the target, angle and centre, so it has to come after they are set.
    c.bounds = copyBounds(c);
    commands.push_back(c);
}

void CommandList::triangles(const std::vector<SDL_Vertex>& corners, const std::vector<int>& order) {
    if (corners.empty() || order.empty()) return;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    // Positions are stored rather than pointers, since the vectors may move as they grow, and they
    // must be taken before the corners are appended. The indices stay relative to the call: after
    // a first call with 4 corners, index 0 of the second means vertices[4].
    c.firstVertex = static_cast<int>(vertices.size());
    c.vertexCount = static_cast<int>(corners.size());
    c.firstIndex = static_cast<int>(indices.size());
    c.indexCount = static_cast<int>(order.size());
    float left = corners.front().position.x, right = left, top = corners.front().position.y, bottom = top;
    for (const SDL_Vertex& v : corners) {
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    }
    c.bounds = boundsOf(left, top, right, bottom);
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    indices.insert(indices.end(), order.begin(), order.end());
    commands.push_back(c);
}

bool sameLook(const DrawCommand& a, const CommandList& inA, const DrawCommand& b, const CommandList& inB) {
    if (a.kind != b.kind || !sameColor(a.tint, b.tint) || a.blend != b.blend) return false;
    switch (a.kind) {
        case DrawCommand::Kind::Fill: return sameRect(a.bounds, b.bounds);
        case DrawCommand::Kind::Copy:
            if (a.texture != b.texture || !sameRect(a.source, b.source) || a.flip != b.flip || a.angle != b.angle)
                return false;
            if (!samePixels(a.target, b.target)) return false;
            // The centre has no effect on an unturned copy, so it is compared only when there is
            // an angle.
            return a.angle == 0 || (static_cast<int>(a.centre.x) == static_cast<int>(b.centre.x) &&
                                    static_cast<int>(a.centre.y) == static_cast<int>(b.centre.y));
        case DrawCommand::Kind::Triangles:
            // Equal counts keep the loops below within both calls. Each side is read from its own
            // first position, so the same triangles match even when other calls have shifted them
            // within the list.
            if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
            for (int i = 0; i < a.vertexCount; ++i)
                if (!sameVertex(inA.vertices[static_cast<std::size_t>(a.firstVertex) + static_cast<std::size_t>(i)],
                                inB.vertices[static_cast<std::size_t>(b.firstVertex) + static_cast<std::size_t>(i)]))
                    return false;
            for (int i = 0; i < a.indexCount; ++i)
                if (inA.indices[static_cast<std::size_t>(a.firstIndex) + static_cast<std::size_t>(i)] !=
                    inB.indices[static_cast<std::size_t>(b.firstIndex) + static_cast<std::size_t>(i)])
                    return false;
            return true;
    }
    return false;
}

std::vector<SDL_Rect> changedArea(const CommandList& before, const CommandList& now, const SDL_Rect& screen) {
    const std::vector<DrawCommand>& was = before.commands;
    const std::vector<DrawCommand>& is = now.commands;
    // What both frames begin and end with alike; the calls between differ.
    std::size_t head = 0;
    while (head < was.size() && head < is.size() && sameLook(was[head], before, is[head], now)) ++head;
    // The tail may use only what the head left, so no call is counted twice. With A B C before and
    // A X B C now, the head is 1 and the tail 2, which leaves nothing of the old frame and only X
    // of the new one.
    std::size_t tail = 0;
    while (tail < was.size() - head && tail < is.size() - head &&
           sameLook(was[was.size() - 1 - tail], before, is[is.size() - 1 - tail], now))
        ++tail;
    // Old and new bounds are both gathered: where a picture has moved, the place it left must be
    // repainted as well as the place it reached.
    std::vector<SDL_Rect> rects;
    auto add = [&](const DrawCommand& c) {
        SDL_Rect inside;
        if (SDL_IntersectRect(&c.bounds, &screen, &inside)) rects.push_back(inside);
    };
    if (was.size() == is.size()) {
        // As many calls in both: those alike in the same place between the changes stay as they are
        // (a clock's digits and a robot's bob far apart draw two small parts, not all between them).
        for (std::size_t i = head; i + tail < is.size(); ++i)
            if (!sameLook(was[i], before, is[i], now)) add(was[i]), add(is[i]);
    } else {
        // With different numbers of calls there is no pairing by place, so whatever lies between
        // head and tail counts as changed in both frames.
        for (std::size_t i = head; i + tail < was.size(); ++i) add(was[i]);
        for (std::size_t i = head; i + tail < is.size(); ++i) add(is[i]);
    }
    if (rects.empty()) return {};
    return merged(std::move(rects), screen);
}

void playCommands(SDL_Renderer* renderer, const CommandList& list, const SDL_Rect& area) {
    // A call that crosses the edge of `area` would otherwise paint outside it as well, blending a
    // translucent picture a second time onto pixels that were kept.
    SDL_RenderSetClipRect(renderer, &area);
    for (const DrawCommand& c : list.commands) {
        if (!SDL_HasIntersection(&c.bounds, &area)) continue;
        switch (c.kind) {
            case DrawCommand::Kind::Fill: {
                SDL_Rect part;
                SDL_IntersectRect(&c.bounds, &area, &part);
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, c.tint.r, c.tint.g, c.tint.b, c.tint.a);
                SDL_RenderFillRect(renderer, &part);
                break;
            }
            case DrawCommand::Kind::Copy: {
                // SDL keeps these settings with the texture, and calls with other tints may share
                // it, so they are set before each copy.
                SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
                SDL_SetTextureAlphaMod(c.texture, c.tint.a);
                SDL_SetTextureBlendMode(c.texture, c.blend);
                const SDL_Rect* source = c.source.w > 0 ? &c.source : nullptr;
                // An unturned, unmirrored copy skips the rotating path (costly in the software renderer).
                if (c.angle == 0 && c.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, c.texture, source, &c.target);
                else SDL_RenderCopyExF(renderer, c.texture, source, &c.target, c.angle, &c.centre, c.flip);
                break;
            }
            case DrawCommand::Kind::Triangles:
                // Untextured geometry blends as the pictures do.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                // The pointer is moved to the call's first vertex because its indices count from
                // there.
                SDL_RenderGeometry(renderer, nullptr, list.vertices.data() + c.firstVertex, c.vertexCount,
                                   list.indices.data() + c.firstIndex, c.indexCount);
                break;
        }
    }
    // The clip is state of the renderer; left in place, it would cut off whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine::sdl
