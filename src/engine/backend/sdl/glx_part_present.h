// Shows only the changed parts of an OpenGL window where GLX can copy a part of the back buffer to the
// window (GLX_MESA_copy_sub_buffer). The back buffer is then never swapped, so it keeps the frame from one
// present to the next as the software renderer's framebuffer does, and a present costs the pixels that
// changed instead of a copy of the whole canvas and a swap of the whole window. Meant for an OpenGL that
// draws on the CPU (Mesa's llvmpipe and the like), where those two whole-window copies are most of what a
// screen with one small motion costs, and where no swap waits for the display anyway.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace engine::sdl {

class GlxPartPresent {
public:
    // Nothing unless the window is an X11 window drawn through GLX with the extension; the renderer's
    // OpenGL context must be current.
    static std::unique_ptr<GlxPartPresent> create(SDL_Window* window);

    // Sends these parts of the back buffer (window pixels, top left first) to the window; the renderer's
    // queued calls must have been flushed.
    void show(const std::vector<SDL_Rect>& area, int drawableHeight) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
    GlxPartPresent(void* display, unsigned long drawable, CopySubBuffer copy)
        : display_(display), drawable_(drawable), copy_(copy) {}

    void* display_;
    unsigned long drawable_;
    CopySubBuffer copy_;
};

}  // namespace engine::sdl
