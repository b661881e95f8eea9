#include "engine/backend/sdl/text_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/backend/sdl/text_layout.h"
#include "engine/platform/utf8.h"

namespace engine::sdl {

namespace {

struct Run {
    Face* face;
    std::string text;
    SurfacePtr surface;
    SurfacePtr outline;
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
        if (runs.empty() || runs.back().face != f) runs.push_back({f, "", nullptr, nullptr, 0});
        appendUtf8(c, runs.back().text);
    }
    return runs;
}

// Where a painted piece goes on the block's surface.
struct Placed {
    SDL_Surface* surface;
    int x, y;
};

struct Bounds {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    void add(int x, int y, int w, int h) {
        if (!any) {
            left = right = x;
            top = bottom = y;
            any = true;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + w);
        bottom = std::max(bottom, y + h);
    }
};

SurfacePtr compose(const std::vector<Placed>& pieces, const Bounds& b) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, b.right - b.left, b.bottom - b.top, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return out;
    // Clear white, so blending the pieces onto it leaves no dark fringe where lines overlap.
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (const Placed& p : pieces) {
        SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
        SDL_Rect at{p.x - b.left, p.y - b.top, p.surface->w, p.surface->h};
        SDL_BlitSurface(p.surface, nullptr, out.get(), &at);
    }
    return out;
}

// The rim is drawn beneath the letters; where a letter is fully inked the rim could only show
// through it when the text is faded, so it is cleared there.
void clearUnderLetters(SDL_Surface& outline, const SDL_Surface& fill) {
    for (std::ptrdiff_t y = 0; y < fill.h; ++y) {
        const auto* f = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(fill.pixels) + y * fill.pitch);
        auto* o = reinterpret_cast<Uint32*>(static_cast<Uint8*>(outline.pixels) + y * outline.pitch);
        for (int x = 0; x < fill.w; ++x)
            if ((f[x] >> 24) == 255) o[x] &= 0x00FFFFFFu;
    }
}

}  // namespace

int outlinePixels(int linePixels, float outlineWidth) {
    if (!(outlineWidth > 0)) return 0;
    const float part = std::min(outlineWidth, kMaxOutlineWidth);
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(linePixels) * part)));
}

PaintedText paintText(Face& face, const std::string& text, int linePixels, float lineSpacing, TextAlignment alignment,
                      TextAnchor anchor, float outlineWidth) {
    PaintedText out;
    const int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(linePixels) * kEmPerLineHeight)));
    const int rim = outlinePixels(linePixels, outlineWidth);
    const SDL_Color white{255, 255, 255, 255};

    std::vector<std::vector<Run>> lines;
    std::vector<float> widths;
    for (const std::string& line : splitLines(text)) {
        std::vector<Run> runs = splitRuns(line, face);
        float width = 0;
        for (Run& r : runs) {
            if (!r.face->font()) continue;  // a font that would not open (logged) draws nothing
            r.face->setPointSize(points);
            r.face->setOutline(0);
            r.ascent = TTF_FontAscent(r.face->font());
            r.surface.reset(TTF_RenderUTF8_Blended(r.face->font(), r.text.c_str(), white));
            if (r.surface) width += static_cast<float>(r.surface->w);
        }
        widths.push_back(width);
        lines.push_back(std::move(runs));
    }
    // Outlines after every fill, so each font changes its outline setting (which empties its glyph
    // cache) at most twice per paint.
    if (rim > 0)
        for (auto& runs : lines)
            for (Run& r : runs) {
                if (!r.surface) continue;
                r.face->setOutline(rim);
                r.outline.reset(TTF_RenderUTF8_Blended(r.face->font(), r.text.c_str(), white));
            }
    const TextBlockLayout layout = layoutTextBlock(widths, static_cast<float>(linePixels), lineSpacing, alignment,
                                                   anchor, static_cast<float>(rim));
    out.blockWidth = layout.size.x;

    // Runs may reach out of their line box (tall scripts, the outline), so the surfaces span what
    // they cover.
    std::vector<Placed> fills, rims;
    Bounds bounds;
    const float baseline = static_cast<float>(linePixels) * kBaselineInLine;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = layout.lineOrigins[i].x;
        for (Run& r : lines[i]) {
            if (!r.surface) continue;
            const int px = static_cast<int>(std::lround(x));
            const int py = static_cast<int>(std::lround(layout.lineOrigins[i].y + baseline)) - r.ascent;
            bounds.add(px, py, r.surface->w, r.surface->h);
            fills.push_back({r.surface.get(), px, py});
            if (r.outline) {
                // The outlined glyphs grow the same amount on every side.
                const int ox = px - (r.outline->w - r.surface->w) / 2, oy = py - (r.outline->h - r.surface->h) / 2;
                bounds.add(ox, oy, r.outline->w, r.outline->h);
                rims.push_back({r.outline.get(), ox, oy});
            }
            x += static_cast<float>(r.surface->w);
        }
    }
    if (fills.empty() || bounds.right <= bounds.left || bounds.bottom <= bounds.top) return out;

    out.surface = compose(fills, bounds);
    if (!out.surface) return out;
    if (!rims.empty()) {
        out.outline = compose(rims, bounds);
        if (out.outline) clearUnderLetters(*out.outline, *out.surface);
    }
    out.anchor = {layout.anchor.x - static_cast<float>(bounds.left), layout.anchor.y - static_cast<float>(bounds.top)};
    return out;
}

}  // namespace engine::sdl
