// The single pointer of the game: the left mouse button or the first finger.
#pragma once

#include "engine/math/vec.h"

namespace engine {

struct PointerState {
    bool down = false;  // went down this frame
    bool held = false;  // is down now
    bool up = false;    // went up this frame
    Vec2 position;      // screen pixels, origin top left
};

// One raw pointer event from a backend, with the game time it happened at (for replays).
struct PointerEvent {
    enum class Kind { Down, Move, Up } kind = Kind::Move;
    Vec2 position;
};

}  // namespace engine
