#include "engine/backend/sdl/glx_part_present.h"

#include <SDL_syswm.h>

#include <cstring>

namespace engine::sdl {

namespace {

// Whole words only: one extension's name may begin another's.
bool hasExtension(const char* list, const char* name) {
    const std::size_t n = std::strlen(name);
    for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += n) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[n] == '\0' || at[n] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<GlxPartPresent> GlxPartPresent::create(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = wm.info.x11.display;
    // SDL may draw OpenGL through EGL on X11 too; a current GLX context says it is GLX here.
    using CurrentContext = void* (*)();
    using QueryExtensions = const char* (*)(Display*, int);
    auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!current || !query || !copy || !current()) return nullptr;
    const char* extensions = query(display, DefaultScreen(display));
    if (!extensions || !hasExtension(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
    // SDL makes its GLX context current on the window itself, so the window is the drawable.
    return std::unique_ptr<GlxPartPresent>(new GlxPartPresent(display, wm.info.x11.window, copy));
#else
    (void)window;
    return nullptr;
#endif
}

void GlxPartPresent::show(const std::vector<SDL_Rect>& area, int drawableHeight) const {
    // OpenGL counts rows from the bottom. The copy flushes the drawing first.
    for (const SDL_Rect& r : area) copy_(display_, drawable_, r.x, drawableHeight - r.y - r.h, r.w, r.h);
}

}  // namespace engine::sdl
