/*
 * Rounds a pixel size up to a multiple of a step that doubles with each range, then applies the
 * cap.
 */
#include "engine/backend/sdl/size_bucket.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

int sizeBucket(float pixels, int maxSize) {
    if (!(pixels > 0)) return 1;  // also NaN
    if (pixels >= static_cast<float>(maxSize)) return std::max(1, maxSize);
    const int need = static_cast<int>(std::ceil(pixels));
    int step = 8;
    // For 130 px the step becomes 16, giving 144.
    for (int limit = 128; need > limit; limit *= 2) step *= 2;
    const int bucket = (need + step - 1) / step * step;
    return std::max(1, std::min(bucket, maxSize));
}

}  // namespace engine::sdl
