// Draws one frame's draw list on the page's canvas: background, then sprites, lines and texts back
// to front, in device pixels. The frame is first made into the canvas calls that draw it; only the
// parts of the screen where they differ from the last frame's are drawn again (the canvas keeps the
// rest), each clipped to its part.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine::sdl {
struct ViewTransform;
}

namespace engine::web {

// The affine map from the unit square (u right, v down) to screen pixels, as the canvas takes it.
struct UnitMap {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// A box of w x h pixels turned by `angle` degrees (clockwise on screen) about `pivot` (inside the
// box, from its top left), which lands at `at`; mirrored within the box as asked.
UnitMap boxMap(float w, float h, Vec2 pivot, Vec2 at, double angle, bool mirrorX, bool mirrorY);

// A part of the screen in whole device pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool meets(const PixelRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// One call on the canvas, with everything that decides its pixels, and the part of the screen it
// may touch.
struct CanvasCall {
    enum class Kind { Picture, Line, Text } kind = Kind::Picture;
    std::string name;  // picture or font
    std::string text;
    int w = 0, h = 0;  // a picture's raster size
    float values[16] = {};
    int valueCount = 0;
    PixelRect bounds;

    bool sameLook(const CanvasCall& o) const;
};

// Where two frames' calls differ: the bounds of each differing call in both (of every call between
// the alike ends when their numbers of calls differ), merged into a few rectangles inside the
// screen; the whole screen when most of it changed; nothing when they are alike.
std::vector<PixelRect> changedParts(const std::vector<CanvasCall>& before, const std::vector<CanvasCall>& now,
                                    const PixelRect& screen);

class CanvasDrawer {
public:
    // Draws the list (without a view only the background). `whole`: the canvas may hold nothing of
    // the last frame (its size changed, a font or picture arrived).
    void draw(const DrawList& list, const sdl::ViewTransform* view, bool whole);

private:
    void record(const DrawList& list, const sdl::ViewTransform& view, const PixelRect& screen);
    std::vector<CanvasCall> shown_, next_;
    std::set<std::string> fontsWanted_;  // of texts not measured, told to the page once each
    Color background_;
    int width_ = 0, height_ = 0;
    bool drawn_ = false;
};

}  // namespace engine::web
