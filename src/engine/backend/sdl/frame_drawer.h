// Turns one frame's draw list into the renderer's calls: background, then sprites, lines and texts
// back to front.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/draw_commands.h"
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

    // The calls that draw the list on a screen of `screen` pixels; without a view only the
    // background. The pictures and texts they use stay held at least until the next frame's calls.
    void record(const DrawList& list, const ViewTransform* view, const SDL_Rect& screen, CommandList& out);
    // Records and plays the whole frame at once.
    void draw(const DrawList& list, const ViewTransform* view);

private:
    bool opaqueCover(const DrawList& list, const ViewTransform& view, const SDL_Rect& screen);
    void recordSprite(const DrawItem& item, const ViewTransform& view, CommandList& out);
    void recordLine(const DrawItem& item, const ViewTransform& view, CommandList& out);
    void recordText(const DrawItem& item, const ViewTransform& view, CommandList& out);

    SDL_Renderer* renderer_;
    PictureCache& pictures_;
    TextCache& texts_;
    std::vector<SDL_FRect> cover_;  // reused like line_
    LineGeometry line_;             // reused, so drawing lines does not allocate every frame
    CommandList scratch_;           // for draw()
};

}  // namespace engine::sdl
