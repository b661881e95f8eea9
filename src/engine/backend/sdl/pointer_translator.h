// Turns SDL events into the game's input: the left mouse button or the first finger as the one
// pointer (in drawable pixels), key names, and quit.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/backend/backend.h"

namespace engine::sdl {

class PointerTranslator {
public:
    // Window coordinates times `scale` are drawable pixels (not 1 on high-density screens);
    // fingers come normalised to the window, so they are scaled by `drawable`.
    void setScreen(Vec2 drawable, Vec2 scale) {
        drawable_ = drawable;
        scale_ = scale;
    }
    void translate(const SDL_Event& event, InputFrame& frame);

private:
    void pointer(InputFrame& frame, PointerEvent::Kind kind, Vec2 at);

    Vec2 drawable_{540, 960};
    Vec2 scale_{1, 1};
    std::optional<SDL_FingerID> finger_;  // the finger that is the pointer while it touches
    bool mouseHeld_ = false;
};

}  // namespace engine::sdl
