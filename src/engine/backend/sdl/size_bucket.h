// Rounds an on-screen picture size up to one of a few sizes, so zooming reuses rasterised pictures.
#pragma once

namespace engine::sdl {

// Steps of 8 px up to 128, then 16 up to 256, 32 up to 512, ... (below 128 px at most 7 px above the
// size, beyond it at most an eighth), capped at `maxSize`; at least 1.
int sizeBucket(float pixels, int maxSize = 4096);

}  // namespace engine::sdl
