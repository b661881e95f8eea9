// How well a colour reads against the night sky: contrast ratios by relative luminance, and the
// lightest-needed lift of a palette colour so that lines, counters and marks stay readable.
#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace colors {

// Lines, counters and the empty home read against the sky at least this well: the contrast asked
// of large text and of shapes that carry meaning.
inline constexpr float kReadableContrast = 3.0f;
// Marks on their small plates are as small as body text, and are held to its contrast.
inline constexpr float kMarkContrast = 4.5f;

// Relative luminance of an sRGB colour (alpha ignored): 0 for black, 1 for white.
float relativeLuminance(const engine::Color& c);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black against white.
float contrastRatio(const engine::Color& a, const engine::Color& b);

// The colour seen where c, with its alpha, is drawn over an opaque background.
engine::Color over(const engine::Color& c, const engine::Color& background);

// The lowest contrast of c, drawn over each sky colour, against that sky colour; 21 without sky.
float contrastOnSky(const engine::Color& c, const std::vector<engine::Color>& sky);

// c itself when it reads against every sky colour at minContrast; otherwise c mixed towards
// white (alpha kept) just far enough that it does, so that its hue stays recognisable.
engine::Color readableOnSky(const engine::Color& c, const std::vector<engine::Color>& sky,
                            float minContrast = kReadableContrast);

}  // namespace colors
