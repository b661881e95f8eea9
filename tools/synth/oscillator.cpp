// The sine table shared by every oscillator.
#include "synth/oscillator.h"

#include <array>

namespace synth {

// Fills the table once, on the first call; later calls return the same pointer. The extra entry at
// index 4096 lets sineAt interpolate from 4095 without a wrap test.
const float* sineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> values{};
        for (int i = 0; i <= kSineTableSize; ++i)
            values[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / kSineTableSize));
        return values;
    }();
    return table.data();
}

}  // namespace synth
