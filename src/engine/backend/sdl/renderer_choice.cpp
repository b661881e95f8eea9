/*
 * Picks the SDL renderer for a window. A renderer asked for by name is the only one tried;
 * otherwise an accelerated one is preferred, unless its OpenGL turns out to run on the CPU, and
 * software is the last resort. A probe's earlier answer can settle this without creating an
 * accelerated renderer first. Each path that yields a renderer logs what was chosen and why.
 */
#include "engine/backend/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/platform/log.h"

namespace engine::sdl {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool dummyVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is null before video is initialised, which counts as not dummy.
    return driver && std::strcmp(driver, "dummy") == 0;
}

std::string nameOf(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "?";
}

// The index is the one SDL_CreateRenderer takes. The name must match exactly; an unknown one
// throws, listing the names passed on the way.
int driverIndex(const std::string& wanted) {
    std::string known;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || !info.name) continue;
        if (wanted == info.name) return i;
        known += std::string(known.empty() ? "" : ", ") + info.name;
    }
    throw std::runtime_error("no renderer called \"" + wanted + "\" (there are: " + known + ")");
}

}  // namespace

std::string glRendererOf(SDL_Renderer* r) {
    const std::string name = nameOf(r);
    // A prefix test, so "opengles2" passes as well as "opengl". Other renderers give an empty
    // string.
    if (name.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so nothing here links against OpenGL. The query needs a current
    // context, which creating the renderer has set up.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

bool softwareRasteriser(std::string_view glRenderer) {
    const std::string s = lower(glRenderer);
    // Matched anywhere in the lowered name, so "Gallium on LLVMPIPE" counts. An empty name matches
    // nothing, which lets renderers other than OpenGL pass as accelerated.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
        if (s.find(cpu) != std::string::npos) return true;
    return false;
}

SDL_Renderer* createRenderer(SDL_Window* window, bool vsync, const std::string& wanted, RendererProbe* probe) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!wanted.empty()) {
        SDL_Renderer* r = SDL_CreateRenderer(window, driverIndex(wanted), sync);
        // Tried again without vertical sync, since a driver may refuse only that flag. If this
        // fails too, the caller gets null and no other driver is tried.
        if (!r) r = SDL_CreateRenderer(window, driverIndex(wanted), 0);
        if (r) log("video: renderer " + nameOf(r) + " (asked for with --renderer)");
        return r;
    }
    // The dummy driver has nothing but software, so tests draw exactly what a software window would.
    const std::optional<std::string> known = probe && !dummyVideo() ? probe->answer() : std::nullopt;
    // Any other answer from the probe goes on to the accelerated attempt below, where the real
    // renderer's name is checked again.
    if (known && (*known == "none" || softwareRasteriser(*known))) {
        // Known from the probe: the OpenGL library never loads here.
        const std::string where = probe->fromCache() ? ", as found at an earlier start" : "";
        if (*known == "none") {
            // Nothing is created here; control falls through to the plain software attempt at the
            // end.
            log("video: no accelerated renderer" + where + "; drawing in software");
        } else {
            // Set before the renderer is created, because SDL reads the hint when it sets up the
            // window's framebuffer.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (SDL_Renderer* s = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync)) {
                log("video: renderer software (the only OpenGL is " + *known + where + ", which draws on the CPU too)");
                return s;
            }
        }
    } else if (!dummyVideo()) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync)) {
            const std::string gl = glRendererOf(r);
            if (!softwareRasteriser(gl)) {
                log("video: renderer " + nameOf(r) + (gl.empty() ? "" : " on " + gl) + " (accelerated)");
                return r;
            }
            // A window can have only one renderer, so this one must go before the software one is
            // made.
            SDL_DestroyRenderer(r);
            // SDL would show the software renderer's frames through an OpenGL texture, drawn by that
            // same rasteriser: a full-screen quad on the CPU every frame, several times the cost of
            // the frame itself. The window system's own framebuffer shows the same pixels for less.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (SDL_Renderer* s = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync)) {
                log("video: renderer software (the only OpenGL is " + gl + ", which draws on the CPU too)");
                return s;
            }
        } else {
            log(std::string("video: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        }
    }
    // Reached with the dummy driver, with no accelerated renderer, or when a software attempt
    // above failed. The second try drops vertical sync, and null is returned only if that fails
    // too.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (r && dummyVideo()) log("video: renderer software (no display)");
    return r;
}

}  // namespace engine::sdl
