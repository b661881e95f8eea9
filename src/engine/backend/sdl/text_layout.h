// Where each line of a text block goes, and which point of the block stands at the text's position.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/text_renderer.h"

namespace engine::sdl {

struct TextBlockLayout {
    Vec2 size;                      // pixels: widest line by (lines - 1) * pitch + line height
    std::vector<Vec2> lineOrigins;  // top left of each line inside the block
    Vec2 anchor;                    // inside the block
};

// `lineWidths` in pixels, one per line; lines are `lineHeight * lineSpacing` apart. `sidePadding`
// widens the block on the left and the right (room for an outline, which then stays inside the
// block that the anchor and a width limit see).
TextBlockLayout layoutTextBlock(const std::vector<float>& lineWidths, float lineHeight, float lineSpacing,
                                TextAlignment alignment, TextAnchor anchor, float sidePadding = 0);

// The uniform factor that brings a block `blockWidth` wide down to `maxWidth` (both in pixels):
// 1 when there is no limit (0 or less) or the block fits.
float fitScale(float blockWidth, float maxWidth);

// The line height to paint a block at so that it is about `maxWidth` wide, given its width at
// `linePixels`; `linePixels` itself when it fits. Never below one pixel.
int fittedLinePixels(int linePixels, float blockWidth, float maxWidth);

// The text split at '\n' (a trailing "\r" is dropped from each line).
std::vector<std::string> splitLines(const std::string& text);

}  // namespace engine::sdl
