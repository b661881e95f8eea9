// The yardstick: a bare SDL program drawing a number of blended 64 px quads and one text a frame,
// with nothing else. `bare_loop QUADS FRAMES FONT [WxH]`; 0 frames opens the window, presents one
// frame and ends. Logs the same first-frame line as the game, so both are timed alike.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bare_loop QUADS FRAMES FONT [WxH]\n");
        return 2;
    }
    const int quads = std::atoi(argv[1]), frames = std::atoi(argv[2]);
    int w = 540, h = 960;
    if (argc > 4) std::sscanf(argv[4], "%dx%d", &w, &h);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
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
    }
    return 0;
}
