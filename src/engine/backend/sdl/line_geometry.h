// A line as triangles: a solid band of the line's width with a one-pixel soft edge on each side,
// coloured from the start colour to the end colour.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/view_transform.h"
#include "engine/render/draw_list.h"

namespace engine::sdl {

// Long lines are cut into pieces of about this many pixels: the software renderer walks the
// bounding box of every triangle, which for one long slanted triangle is most of the screen.
constexpr float kLinePiecePixels = 24;

struct LineGeometry {
    // Four vertices across the line (outer left, inner left, inner right, outer right) at each
    // cut, from the start to the end; six triangles per piece.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool visible() const { return !indices.empty(); }
};

// Fills `out` (reusing its storage); nothing for a line of no length or no width.
void lineGeometry(const DrawItem& item, const ViewTransform& view, LineGeometry& out);

}  // namespace engine::sdl
