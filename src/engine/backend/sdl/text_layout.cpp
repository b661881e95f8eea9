/*
 * Does the arithmetic of text blocks, without fonts or surfaces: splitting into lines, placing
 * them, and shrinking to a width limit. The painter splits the text, measures the lines and lays
 * them out; the text cache then uses fittedLinePixels to choose a smaller height to paint at.
 */
#include "engine/backend/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

TextBlockLayout layoutTextBlock(const std::vector<float>& lineWidths, float lineHeight, float lineSpacing,
                                TextAlignment alignment, TextAnchor anchor, float sidePadding) {
    TextBlockLayout out;
    if (lineWidths.empty()) return out;
    const float pitch = lineHeight * lineSpacing;
    float widest = 0;
    for (float w : lineWidths) widest = std::max(widest, w);
    // Three lines of height 20 at spacing 1.5 are 30 apart, so the block is 80 high.
    out.size = {widest + 2 * sidePadding, pitch * static_cast<float>(lineWidths.size() - 1) + lineHeight};
    for (std::size_t i = 0; i < lineWidths.size(); ++i) {
        float x = sidePadding;
        if (alignment == TextAlignment::Center) x += (widest - lineWidths[i]) * 0.5f;
        if (alignment == TextAlignment::Right) x += widest - lineWidths[i];
        out.lineOrigins.push_back({x, pitch * static_cast<float>(i)});
    }
    const int a = static_cast<int>(anchor);
    // MiddleLeft is 3, so column 0, row 1: the left edge at half height.
    const int column = a % 3, row = a / 3;  // UpperLeft, UpperCenter, UpperRight, MiddleLeft, ...
    out.anchor = {out.size.x * 0.5f * static_cast<float>(column), out.size.y * 0.5f * static_cast<float>(row)};
    return out;
}

float fitScale(float blockWidth, float maxWidth) {
    // Negated so that a NaN gives 1 too.
    if (!(maxWidth > 0) || !(blockWidth > maxWidth)) return 1;
    return maxWidth / blockWidth;
}

int fittedLinePixels(int linePixels, float blockWidth, float maxWidth) {
    const float scale = fitScale(blockWidth, maxWidth);
    if (scale == 1) return linePixels;
    // Line height 40 at scale 2/3 gives 27.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(linePixels) * scale)));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty text gives one empty line, and a final newline adds an empty last line.
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine::sdl
