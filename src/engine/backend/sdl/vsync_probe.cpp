#include "engine/backend/sdl/vsync_probe.h"

#include <algorithm>

namespace engine::sdl {

VsyncProbe::Verdict VsyncProbe::frame(double seconds) {
    if (verdict_ != Verdict::Undecided) return verdict_;
    if (++seen_ <= kWarmUp) return verdict_;
    sample_.push_back(seconds);
    if (static_cast<int>(sample_.size()) < kSample) return verdict_;
    // The median: a few long frames (pictures drawn the first time, a busy machine) do not sway it.
    const auto middle = sample_.begin() + static_cast<long>(sample_.size() / 2);
    std::nth_element(sample_.begin(), middle, sample_.end());
    verdict_ = *middle < 0.75 * interval_ ? Verdict::DoesNotWait : Verdict::Waits;
    sample_.clear();
    sample_.shrink_to_fit();
    return verdict_;
}

}  // namespace engine::sdl
