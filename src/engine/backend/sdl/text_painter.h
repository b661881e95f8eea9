// Paints a text block (lines, alignment, borrowed letters from fallback fonts, an outline) white on
// clear surfaces; colour and alpha are applied when it is drawn, so a colour tween never repaints.
#pragma once

#include <string>

#include "engine/backend/sdl/font_set.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/math/vec.h"
#include "engine/render/text_renderer.h"

namespace engine::sdl {

// A font's em is this part of the text's line height (DejaVu Sans's own proportion), for every font
// alike, so scripts with tall line metrics (Arabic) still look the size of the others.
constexpr float kEmPerLineHeight = 1.0f / 1.17f;
// The baseline sits this far down each line.
constexpr float kBaselineInLine = 0.795f;

// The widest outline painted, as a part of the line height: wider ones would swallow the letters.
constexpr float kMaxOutlineWidth = 0.25f;

struct PaintedText {
    SurfacePtr surface;  // null when nothing shows (empty lines only)
    // The rim around the letters, the same size as `surface` and placed with it; it leaves out what
    // the letters cover fully, so a half-faded text does not show its rim through them. Null
    // without an outline.
    SurfacePtr outline;
    Vec2 anchor;           // the anchor point, in the surfaces' pixels
    float blockWidth = 0;  // the laid-out block's width: the widest line and the outline on both sides, in pixels
};

// `outlineWidth` is a part of the line height (0 = no outline).
PaintedText paintText(Face& face, const std::string& text, int linePixels, float lineSpacing, TextAlignment alignment,
                      TextAnchor anchor, float outlineWidth = 0);

// The outline's thickness in whole pixels for a line height (0 = none).
int outlinePixels(int linePixels, float outlineWidth);

}  // namespace engine::sdl
