// Paints a text block (lines, alignment, borrowed letters from fallback fonts) white on a clear
// surface; colour and alpha are applied when it is drawn, so a colour tween never repaints.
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

struct PaintedText {
    SurfacePtr surface;  // null when nothing shows (empty lines only)
    Vec2 anchor;         // the anchor point, in the surface's pixels
};

PaintedText paintText(Face& face, const std::string& text, int linePixels, float lineSpacing, TextAlignment alignment,
                      TextAnchor anchor);

}  // namespace engine::sdl
