// Draws one frame's draw list with SDL_Renderer: background, then sprites, lines and texts back to front.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/line_geometry.h"
#include "engine/backend/sdl/picture_cache.h"
#include "engine/backend/sdl/text_cache.h"
#include "engine/backend/sdl/view_transform.h"
#include "engine/render/draw_list.h"

namespace engine::sdl {

// Texts taller than this many pixels per line are painted at it and drawn enlarged.
constexpr int kMaxPaintedLinePixels = 256;

class FrameDrawer {
public:
    FrameDrawer(SDL_Renderer* renderer, PictureCache& pictures, TextCache& texts)
        : renderer_(renderer), pictures_(pictures), texts_(texts) {}

    // Without a view only the background is drawn.
    void draw(const DrawList& list, const ViewTransform* view);

private:
    bool opaqueCover(const DrawList& list, const ViewTransform& view);
    void drawSprite(const DrawItem& item, const ViewTransform& view);
    void drawLine(const DrawItem& item, const ViewTransform& view);
    void drawText(const DrawItem& item, const ViewTransform& view);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextCache& texts_;
    std::vector<SDL_FRect> cover_;  // reused like line_
    LineGeometry line_;             // reused, so drawing lines does not allocate every frame
};

}  // namespace engine::sdl
