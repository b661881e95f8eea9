#include "engine/backend/sdl/text_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/backend/sdl/text_layout.h"
#include "engine/platform/utf8.h"

namespace engine::sdl {

namespace {

struct Run {
    Face* face;
    std::string text;
    SurfacePtr surface;
    int ascent = 0;
};

// Picks, for each letter, the font that has it: the one in use if it can, else the main font, else
// the first fallback with the letter (the main font draws letters no font has).
Face* faceFor(char32_t c, Face* current, Face& main) {
    if (current && current->hasGlyph(c)) return current;
    if (main.hasGlyph(c)) return &main;
    for (Face* f : main.fallback)
        if (f->hasGlyph(c)) return f;
    return current ? current : &main;
}

std::vector<Run> splitRuns(const std::string& line, Face& main) {
    std::vector<Run> runs;
    for (char32_t c : decodeUtf8(line).codePoints) {
        Face* f = faceFor(c, runs.empty() ? nullptr : runs.back().face, main);
        if (runs.empty() || runs.back().face != f) runs.push_back({f, "", nullptr, 0});
        appendUtf8(c, runs.back().text);
    }
    return runs;
}

}  // namespace

PaintedText paintText(Face& face, const std::string& text, int linePixels, float lineSpacing, TextAlignment alignment,
                      TextAnchor anchor) {
    PaintedText out;
    const int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(linePixels) * kEmPerLineHeight)));
    const SDL_Color white{255, 255, 255, 255};

    std::vector<std::vector<Run>> lines;
    std::vector<float> widths;
    for (const std::string& line : splitLines(text)) {
        std::vector<Run> runs = splitRuns(line, face);
        float width = 0;
        for (Run& r : runs) {
            r.face->setPointSize(points);
            r.ascent = TTF_FontAscent(r.face->font.get());
            r.surface.reset(TTF_RenderUTF8_Blended(r.face->font.get(), r.text.c_str(), white));
            if (r.surface) width += static_cast<float>(r.surface->w);
        }
        widths.push_back(width);
        lines.push_back(std::move(runs));
    }
    const TextBlockLayout layout =
        layoutTextBlock(widths, static_cast<float>(linePixels), lineSpacing, alignment, anchor);

    // Runs may reach out of their line box (tall scripts), so the surface spans what they cover.
    struct Placed {
        SDL_Surface* surface;
        int x, y;
    };
    std::vector<Placed> placed;
    int left = 0, top = 0, right = 0, bottom = 0;
    const float baseline = static_cast<float>(linePixels) * kBaselineInLine;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = layout.lineOrigins[i].x;
        for (Run& r : lines[i]) {
            if (!r.surface) continue;
            const int px = static_cast<int>(std::lround(x));
            const int py = static_cast<int>(std::lround(layout.lineOrigins[i].y + baseline)) - r.ascent;
            if (placed.empty()) {
                left = right = px;
                top = bottom = py;
            }
            left = std::min(left, px);
            top = std::min(top, py);
            right = std::max(right, px + r.surface->w);
            bottom = std::max(bottom, py + r.surface->h);
            placed.push_back({r.surface.get(), px, py});
            x += static_cast<float>(r.surface->w);
        }
    }
    if (placed.empty() || right <= left || bottom <= top) return out;

    out.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out.surface) return out;
    // Clear white, so blending the runs onto it leaves no dark fringe where lines overlap.
    SDL_FillRect(out.surface.get(), nullptr, SDL_MapRGBA(out.surface->format, 255, 255, 255, 0));
    for (const Placed& p : placed) {
        SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
        SDL_Rect at{p.x - left, p.y - top, p.surface->w, p.surface->h};
        SDL_BlitSurface(p.surface, nullptr, out.surface.get(), &at);
    }
    out.anchor = {layout.anchor.x - static_cast<float>(left), layout.anchor.y - static_cast<float>(top)};
    return out;
}

}  // namespace engine::sdl
