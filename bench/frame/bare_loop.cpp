// The yardstick: a bare SDL program drawing a number of blended 64 px quads and one text a frame,
// with nothing else. `bare_loop QUADS FRAMES FONT [WxH] [HZ] [RENDERER]`; 0 frames opens the window,
// presents one frame and ends. With HZ (not 0) frames start on a grid of that rate, as the game
// paces them where presents do not wait for the display. RENDERER is an SDL render driver; the
// "software" one shows its frames through the window system's framebuffer, as the game's does.
// Without it: SDL's software renderer as SDL sets it up by itself (the first frame's yardstick). Logs the same
// first-frame line as the game, so both are timed alike.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

int driverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return i;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bare_loop QUADS FRAMES FONT [WxH] [HZ] [RENDERER]\n");
        return 2;
    }
    const int quads = std::atoi(argv[1]), frames = std::atoi(argv[2]);
    int w = 540, h = 960;
    if (argc > 4) std::sscanf(argv[4], "%dx%d", &w, &h);
    const int hz = argc > 5 ? std::atoi(argv[5]) : 0;
    const std::string rendererName = argc > 6 ? argv[6] : "";
    if (rendererName == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer = nullptr;
    if (window && rendererName.empty()) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    else if (window) renderer = SDL_CreateRenderer(window, driverIndex(rendererName), 0);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 10, 14, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::fprintf(stderr, "video: first frame presented\n");
    if (frames == 0) return 0;

    // A soft disc, like most of the game's small pictures: partly transparent, so it blends.
    SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(disc->pixels);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5) / 32;
            Uint8* p = px + static_cast<std::ptrdiff_t>(y) * disc->pitch + static_cast<std::ptrdiff_t>(x) * 4;
            p[0] = 200, p[1] = 220, p[2] = 255, p[3] = static_cast<Uint8>(d < 1 ? 255 * (1 - d * d) : 0);
        }
    SDL_Texture* quad = SDL_CreateTextureFromSurface(renderer, disc);
    SDL_SetTextureBlendMode(quad, SDL_BLENDMODE_BLEND);
    TTF_Font* font = TTF_OpenFont(argv[3], 40);
    SDL_Surface* painted = font ? TTF_RenderUTF8_Blended(font, "Moonshift 12", SDL_Color{255, 255, 255, 255}) : nullptr;
    SDL_Texture* text = painted ? SDL_CreateTextureFromSurface(renderer, painted) : nullptr;
    if (!quad || !text) return 1;

    using Clock = std::chrono::steady_clock;
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(hz > 0 ? 1.0 / hz : 0));
    auto due = Clock::now();
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_RenderClear(renderer);
        for (int i = 0; i < quads; ++i) {
            const SDL_FRect r{static_cast<float>((i * 97 + f) % (w - 64)), static_cast<float>((i * 61) % (h - 64)), 64,
                              64};
            SDL_RenderCopyF(renderer, quad, nullptr, &r);
        }
        const SDL_Rect t{20, 20, painted->w, painted->h};
        SDL_RenderCopy(renderer, text, nullptr, &t);
        SDL_RenderPresent(renderer);
        if (hz > 0) {
            due += interval;
            std::this_thread::sleep_until(due);
        }
    }
    return 0;
}
