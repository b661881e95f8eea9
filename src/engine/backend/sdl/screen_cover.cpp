#include "engine/backend/sdl/screen_cover.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

bool coversScreen(std::vector<SDL_FRect> opaque, float width, float height) {
    std::erase_if(opaque, [&](const SDL_FRect& r) { return !(r.x <= 0 && r.x + r.w >= width && r.h > 0); });
    std::sort(opaque.begin(), opaque.end(), [](const SDL_FRect& a, const SDL_FRect& b) { return a.y < b.y; });
    float covered = 0;  // rows above this are covered
    for (const SDL_FRect& r : opaque) {
        if (r.y > covered) return false;
        covered = std::max(covered, r.y + r.h);
        if (covered >= height) return true;
    }
    return covered >= height;
}

bool turnedBounds(const SDL_FRect& rect, const SDL_FPoint& pivot, double angle, SDL_FRect& out) {
    double turns = std::fmod(angle, 360.0);
    if (turns < 0) turns += 360;
    if (turns == 0 || turns == 180) {
        // Half a turn about the pivot mirrors the rectangle through it.
        out = rect;
        if (turns == 180) {
            out.x = rect.x + 2 * pivot.x - rect.w;
            out.y = rect.y + 2 * pivot.y - rect.h;
        }
        return true;
    }
    if (turns != 90 && turns != 270) return false;
    // A quarter turn swaps the sides; the pivot stays where it is on screen.
    const float px = rect.x + pivot.x, py = rect.y + pivot.y;
    const float left = pivot.x, top = pivot.y, right = rect.w - pivot.x, bottom = rect.h - pivot.y;
    if (turns == 90) out = {px - bottom, py - left, rect.h, rect.w};  // clockwise on screen
    else out = {px - top, py - right, rect.h, rect.w};
    return true;
}

}  // namespace engine::sdl
