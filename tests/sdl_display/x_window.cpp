/*
 * Reads and paints spots of an SDL window straight through Xlib, past the renderer. Each call
 * looks up the X display and window from SDL afresh, throwing if it is not an X11 window, and then
 * works on SDL's own connection.
 */
#include "x_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace x_window {

namespace {

struct XWindow {
    Display* display;
    Window window;
};

XWindow xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo wm;
    // SDL_GetWindowWMInfo reads this version first and fails if it is not filled in.
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11)
        throw std::runtime_error("not an X11 window");
    return {wm.info.x11.display, wm.info.x11.window};
}

}  // namespace

void sync(SDL_Window* window) {
    const XWindow x = xWindowOf(window);
    XSync(x.display, False);
}

sdl_test::Rgb pixel(SDL_Window* window, engine::Vec2 at) {
    const XWindow x = xWindowOf(window);
    XSync(x.display, False);
    XImage* image =
        XGetImage(x.display, x.window, static_cast<int>(at.x), static_cast<int>(at.y), 1, 1, AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("the window's pixels cannot be read");
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Assumes red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xff0000 gives {255, 0,
    // 0}.
    return {static_cast<int>((value >> 16) & 0xff), static_cast<int>((value >> 8) & 0xff),
            static_cast<int>(value & 0xff)};
}

void spoil(SDL_Window* window, engine::Vec2 at) {
    const XWindow x = xWindowOf(window);
    GC gc = XCreateGC(x.display, x.window, 0, nullptr);
    XSetForeground(x.display, gc, 0xff0000);
    // Centred on x = 100, the patch covers 96 to 104.
    XFillRectangle(x.display, x.window, gc, static_cast<int>(at.x) - 4, static_cast<int>(at.y) - 4, 9, 9);
    XFreeGC(x.display, gc);
    XSync(x.display, False);
}

}  // namespace x_window
