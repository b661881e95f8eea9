#include "engine/backend/sdl/line_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/sdl_color.h"

namespace engine::sdl {

namespace {

constexpr int kMostPieces = 64;

// Three bands (left edge, core, right edge) between two cuts, two triangles each.
constexpr int kPieceIndices[18] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6};

}  // namespace

void lineGeometry(const DrawItem& item, const ViewTransform& view, LineGeometry& out) {
    out.vertices.clear();
    out.indices.clear();
    const Vec2 a = view.toScreen(item.from);
    const Vec2 b = view.toScreen(item.to);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float halfWidth = std::fabs(item.width) * view.pixelsPerUnit * 0.5f;
    if (length < 1e-3f || !(halfWidth > 0)) return;
    const Vec2 across{-dy / length, dx / length};
    // The soft edge straddles the true border, so the line covers its width on average; a line
    // thinner than a pixel keeps its weight by fading instead.
    const float inner = std::max(halfWidth - 0.5f, 0.0f);
    const float outer = halfWidth + 0.5f;
    const float thinFade = std::min(1.0f, halfWidth * 2);
    const float offsets[4] = {-outer, -inner, inner, outer};
    const int pieces = std::clamp(static_cast<int>(std::ceil(length / kLinePiecePixels)), 1, kMostPieces);
    for (int cut = 0; cut <= pieces; ++cut) {
        const float t = static_cast<float>(cut) / static_cast<float>(pieces);
        const Color c = lerp(item.color, item.endColor, t);
        SDL_Color solid = toSdl(c.withAlpha(c.a * thinFade));
        SDL_Color clear = solid;
        clear.a = 0;
        const Vec2 centre{a.x + dx * t, a.y + dy * t};
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = centre + across * offsets[k];
            out.vertices.push_back({{p.x, p.y}, (k == 0 || k == 3) ? clear : solid, {0, 0}});
        }
    }
    for (int piece = 0; piece < pieces; ++piece)
        for (int i : kPieceIndices) out.indices.push_back(piece * 4 + i);
}

}  // namespace engine::sdl
