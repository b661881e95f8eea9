// Our 0..1 colours as SDL's bytes.
#pragma once

#include <SDL.h>
#include <cmath>

#include "engine/math/vec.h"

namespace engine::sdl {

// The negated test also sends NaN to 0. In between it rounds to nearest: 0.5 is 127.5 and becomes
// 128.
inline Uint8 colorByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

inline SDL_Color toSdl(const Color& c) { return {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a)}; }

}  // namespace engine::sdl
