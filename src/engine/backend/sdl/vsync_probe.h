// Tells from the lengths of the first frames whether presenting waits for the display's refresh:
// a renderer may accept vertical sync and still not wait (a virtual display, some drivers).
#pragma once

#include <vector>

namespace engine::sdl {

class VsyncProbe {
public:
    enum class Verdict { Undecided, Waits, DoesNotWait };

    static constexpr int kWarmUp = 5;   // the first frames rasterise pictures and tell nothing
    static constexpr int kSample = 30;  // frames measured after them

    // `interval`: the seconds between two refreshes of the display.
    explicit VsyncProbe(double interval) : interval_(interval) {}

    // Takes the length of one frame, present to present, in seconds; returns the verdict so far.
    // Frames that wait for the refresh last about one interval; the median of the sample below
    // three quarters of it means presents return at once.
    Verdict frame(double seconds);
    Verdict verdict() const { return verdict_; }

private:
    double interval_;
    int seen_ = 0;
    std::vector<double> sample_;
    Verdict verdict_ = Verdict::Undecided;
};

}  // namespace engine::sdl
