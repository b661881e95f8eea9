#include "engine/backend/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/backend/sdl/size_bucket.h"
#include "engine/backend/sdl/svg_shape.h"
#include "engine/backend/sdl/svg_whole.h"

namespace engine::sdl {

namespace {

// Needs four bytes per pixel with alpha last, the memory order of RGBA32. Rows are stepped by
// pitch, since a surface may pad them.
bool allOpaque(const SDL_Surface& rgba) {
    const auto* bytes = static_cast<const Uint8*>(rgba.pixels);
    for (int y = 0; y < rgba.h; ++y) {
        const Uint8* row = bytes + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

// For a surface 100 wide and cells of 32 there are 4 cells, the last only 4 pixels wide. Ink in
// cells 1 and 2 opens a run at 32 that the empty cell 3 closes at 96, giving a piece 64 wide.
std::vector<SDL_Rect> inkedPieces(const SDL_Surface& rgba, int cell) {
    std::vector<SDL_Rect> pieces;
    const auto* bytes = static_cast<const Uint8*>(rgba.pixels);
    long long inked = 0;
    for (int top = 0; top < rgba.h; top += cell) {
        const int bottom = std::min(rgba.h, top + cell);
        const int cells = (rgba.w + cell - 1) / cell;
        int runStart = -1;
        for (int c = 0; c <= cells; ++c) {  // one past the last cell closes a run at the edge
            const int left = c * cell, right = std::min(rgba.w, left + cell);
            bool ink = false;
            for (int y = top; y < bottom && !ink && c < cells; ++y) {
                const Uint8* row = bytes + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
                for (int x = left; x < right; ++x)
                    if (row[x * 4 + 3] != 0) {
                        ink = true;
                        break;
                    }
            }
            if (ink && runStart < 0) runStart = left;
            if (!ink && runStart >= 0) {
                // At the step past the last cell, left can lie beyond the surface (128 for a width
                // of 100), so the end is cut back to the width.
                const int end = std::min(rgba.w, left);
                pieces.push_back({runStart, top, end - runStart, bottom - top});
                inked += static_cast<long long>(end - runStart) * (bottom - top);
                runStart = -1;
            }
        }
    }
    // Exactly half still keeps its pieces. A surface without any ink also returns an empty list,
    // so callers treat it as one to draw whole.
    if (inked * 2 > static_cast<long long>(rgba.w) * rgba.h) pieces.clear();
    return pieces;
}

SurfacePtr turnedSurface(const SDL_Surface& rgba, int quarterTurns) {
    const int q = ((quarterTurns % 4) + 4) % 4;
    const int w = q % 2 ? rgba.h : rgba.w, h = q % 2 ? rgba.w : rgba.h;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    const auto* from = static_cast<const Uint8*>(rgba.pixels);
    auto* to = static_cast<Uint8*>(out->pixels);
    for (int y = 0; y < rgba.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(from + static_cast<std::ptrdiff_t>(y) * rgba.pitch);
        for (int x = 0; x < rgba.w; ++x) {
            // Where the pixel at (x, y) goes, each quarter turn taking (x, y) to (height - 1 - y, x).
            int nx = x, ny = y;
            switch (q) {
                case 1: nx = rgba.h - 1 - y, ny = x; break;
                case 2: nx = rgba.w - 1 - x, ny = rgba.h - 1 - y; break;
                case 3: nx = y, ny = rgba.w - 1 - x; break;
                default: break;
            }
            reinterpret_cast<Uint32*>(to + static_cast<std::ptrdiff_t>(ny) * out->pitch)[nx] = row[x];
        }
    }
    return out;
}

PictureCache::PictureCache(SDL_Renderer* renderer, std::string artDir, int maxTextureSize, std::string diskFolder,
                           std::size_t maxBytes)
    : renderer_(renderer),
      artDir_(std::move(artDir)),
      maxTextureSize_(maxTextureSize),
      disk_(std::move(diskFolder)),
      textures_(maxBytes, 512) {}

// Zero for one size keeps the proportions.
SurfacePtr PictureCache::rasterise(const std::string& svg, int width, int height) {
    // The stream reads the string's own memory without copying it, so svg must outlive it. The SVG
    // loader leaves the stream open, hence the close below on success and failure alike.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    return surface;
}

// Reads each file at most once: the outcome, good or bad, is stored under the name. Null means
// unusable.
const PictureCache::Source* PictureCache::source(const std::string& picture) {
    auto it = sources_.find(picture);
    if (it != sources_.end()) return it->second ? &*it->second : nullptr;

    const std::string path = artDir_.empty() ? picture : artDir_ + "/" + picture;
    std::optional<Source> found;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems_.log(picture, "picture not found: " + path + " (drawn as nothing)");
    } else {
        Source s;
        s.svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The picture's own size decides the proportions of every rasterisation; its header says
        // it (rasterising it whole just to learn that costs as much as drawing it). Files that are
        // plainly no SVG never reach the rasteriser (which leaks on some of them).
        const auto shape = svgShape(s.svg);
        const std::string fault = shape ? svgFault(s.svg) : std::string();
        if (!shape) {
            problems_.log(picture, "picture " + path + " is not a usable SVG picture (drawn as nothing)");
        } else if (!fault.empty()) {
            // Drawn, it would show in part: better nothing and a clear line than half a planet.
            problems_.log(picture, "picture " + path + " is malformed: " + fault + " (drawn as nothing)");
        } else {
            s.width = shape->width;
            s.height = shape->height;
            s.hash = RasterStore::contentHash(s.svg);
            found = std::move(s);
        }
    }
    // References into an unordered_map survive later insertions, so the returned pointer holds
    // until picture() resets this entry.
    std::optional<Source>& kept = sources_.emplace(picture, std::move(found)).first->second;
    return kept ? &*kept : nullptr;
}

const HeldPicture* PictureCache::picture(const std::string& picture, float width, float height, int quarterTurns) {
    const Source* src = source(picture);
    if (!src) return nullptr;
    // Rasterised by its longer side, large enough that neither side is enlarged when drawn.
    const float scale = std::max(width / src->width, height / src->height);
    const bool byWidth = src->width >= src->height;
    const float wanted = scale * (byWidth ? src->width : src->height);
    if (wanted > static_cast<float>(kMaxRasterSide))
        problems_.log(picture + "\x1fsize", "picture " + picture + " is drawn " + std::to_string(std::lround(wanted)) +
                                                " pixels long; it is rasterised at no more than " +
                                                std::to_string(kMaxRasterSide) + " and drawn enlarged");
    const int side = sizeBucket(wanted, std::min(maxTextureSize_, kMaxRasterSide));
    // Built in a kept buffer: this runs for every sprite of every frame.
    std::string& key = key_;
    key.assign(picture);
    key += byWidth ? "\x1fw" : "\x1fh";
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, side);
    key.append(digits, written.ptr);
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns != 0) {
        key += "\x1fq";
        key += static_cast<char>('0' + turns);
    }
    if (HeldPicture* held = textures_.find(key)) return held;

    const RasterStore::Key stored{src->hash, byWidth, side};
    SurfacePtr surface = disk_.load(stored);
    if (!surface) {
        ++rasterisations_;
        SurfacePtr made = rasterise(src->svg, byWidth ? side : 0, byWidth ? 0 : side);
        if (made) surface.reset(SDL_ConvertSurfaceFormat(made.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (surface) disk_.save(stored, *surface);
    }
    // The disk keeps the upright raster; a turned one is made from it.
    if (surface && turns != 0) surface = turnedSurface(*surface, turns);
    HeldPicture held;
    // In the window's own pixel order: the software renderer then copies and blends without
    // reordering every pixel of every picture every frame.
    SurfacePtr ordered(surface ? SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    held.texture.reset(ordered ? SDL_CreateTextureFromSurface(renderer_, ordered.get()) : nullptr);
    if (!held.texture) {
        problems_.log(picture, "picture " + picture + " cannot be drawn: " + SDL_GetError() + " (drawn as nothing)");
        sources_[picture].reset();
        return nullptr;
    }
    held.width = surface->w;
    held.height = surface->h;
    held.opaque = allOpaque(*surface);
    if (!held.opaque) held.pieces = inkedPieces(*surface);
    if (!held.pieces.empty()) ++sparse_;
    SDL_SetTextureBlendMode(held.texture.get(), held.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const std::size_t bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    return &textures_.put(std::string(key), std::move(held), bytes);
}

}  // namespace engine::sdl
