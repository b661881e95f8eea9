// Pacing frames where presents do not wait for the display: the frame interval of a refresh rate,
// a steady grid of frame starts, catching up after a late frame or a stall without a burst, and the
// probe that tells from the first frames whether presents wait.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/vsync_probe.h"

namespace {

using engine::sdl::frameInterval;
using engine::sdl::FramePacer;
using engine::sdl::VsyncProbe;

constexpr double kI = 1.0 / 60;
constexpr double kTol = 1e-9;

// A frame loop on a made-up clock: each frame works `work` seconds, then sleeps as the pacer says
// (waking `oversleep` seconds late). Returns when each frame began.
struct Loop {
    FramePacer pacer{kI};
    double now = 100;  // any steady clock
    std::vector<double> starts;

    void frame(double work, double oversleep = 0) {
        starts.push_back(now);
        now += work;
        const double sleep = pacer.sleepAfter(now);
        EXPECT_GE(sleep, 0);
        EXPECT_LE(sleep, kI + kTol);
        now += sleep + (sleep > 0 ? oversleep : 0);
    }
    void frames(int n, double work) {
        for (int i = 0; i < n; ++i) frame(work);
    }
};

}  // namespace

TEST(FrameInterval, FollowsTheRefreshRateAnd60HzWhenUnknown) {
    struct Case {
        int hz;
        double interval;
    };
    const Case cases[] = {{60, 1.0 / 60}, {144, 1.0 / 144}, {59, 1.0 / 59},
                          {0, 1.0 / 60},  {-1, 1.0 / 60},   {100000, 1.0 / 60}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(frameInterval(c.hz), c.interval) << c.hz << " Hz";
}

TEST(FramePacer, AnIntervalThatIsNoIntervalMeans60Hz) {
    for (double bad : {0.0, -0.01, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_DOUBLE_EQ(FramePacer(bad).interval(), 1.0 / 60) << bad;
}

TEST(FramePacer, FramesBeginOnAGridOfOneIntervalWhateverTheirWork) {
    for (double work : {0.0, 0.001, 0.009, 0.016}) {
        Loop loop;
        loop.frames(20, work);
        EXPECT_NEAR(loop.starts[1] - loop.starts[0], work, kTol);  // the grid begins as the first frame ends
        for (std::size_t i = 2; i < loop.starts.size(); ++i)
            EXPECT_NEAR(loop.starts[i] - loop.starts[i - 1], kI, kTol) << "work " << work << ", frame " << i;
    }
}

TEST(FramePacer, OversleepingIsTakenFromTheNextSleepSoTheGridHolds) {
    Loop loop;
    for (int i = 0; i < 30; ++i) loop.frame(0.002, 0.0015);  // every sleep wakes 1.5 ms late
    const double grid = loop.starts[1];                      // the end of the first frame
    for (std::size_t i = 2; i < loop.starts.size(); ++i) {
        const double onGrid = grid + kI * static_cast<double>(i - 1);
        EXPECT_GE(loop.starts[i], onGrid - kTol) << i;
        EXPECT_LE(loop.starts[i], onGrid + 0.0015 + kTol) << i;  // never drifts further than one oversleep
    }
}

TEST(FramePacer, AFrameLateByLessThanAnIntervalIsCaughtUpOnTheSameGrid) {
    Loop loop;
    loop.frames(3, 0.002);
    loop.frame(kI * 1.5);  // ends half an interval after the next frame was due
    const double grid = loop.starts[3];
    loop.frame(0.002);  // so that one begins at once
    EXPECT_NEAR(loop.starts[4], grid + kI * 1.5, kTol);
    loop.frame(0.002);  // and the one after is back on the grid
    EXPECT_NEAR(loop.starts[5], grid + 2 * kI, kTol);
}

TEST(FramePacer, AfterAStallFramesGoOnAtTheRateWithoutABurst) {
    Loop loop;
    loop.frames(3, 0.002);
    loop.frame(0.5);  // a dragged window, a breakpoint
    const double after = loop.now;
    loop.frames(12, 0.002);
    // The first frame after the stall begins at once; then one interval apart, none crowded in.
    EXPECT_NEAR(loop.starts[4], after, kTol);
    for (std::size_t i = 5; i < loop.starts.size(); ++i)
        EXPECT_NEAR(loop.starts[i] - loop.starts[i - 1], kI, kTol) << i;
}

TEST(FramePacer, AClockThatWentBackOrAFasterDisplayNeverMeansALongSleep) {
    FramePacer pacer(kI);
    pacer.sleepAfter(10.0);
    EXPECT_LE(pacer.sleepAfter(9.0), kI + kTol);  // the clock went back a second
    pacer.sleepAfter(9.001);
    pacer.setInterval(1.0 / 144);  // the window went to a faster display
    EXPECT_LE(pacer.sleepAfter(9.002), 1.0 / 144 + kTol);
}

namespace {

// The verdict after feeding `lengths`, and the frame count at which it was reached (-1: never).
struct Fed {
    VsyncProbe::Verdict verdict;
    int decidedAt;
};
Fed feed(const std::vector<double>& lengths) {
    VsyncProbe probe(kI);
    int decidedAt = -1;
    for (std::size_t i = 0; i < lengths.size(); ++i)
        if (probe.frame(lengths[i]) != VsyncProbe::Verdict::Undecided && decidedAt < 0)
            decidedAt = static_cast<int>(i) + 1;
    return {probe.verdict(), decidedAt};
}

std::vector<double> frames(int n, double length) { return std::vector<double>(static_cast<std::size_t>(n), length); }

std::vector<double> join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(VsyncProbe, TellsFromTheFirstFramesWhetherPresentsWait) {
    constexpr int kAll = VsyncProbe::kWarmUp + VsyncProbe::kSample;
    using V = VsyncProbe::Verdict;
    // Frames that wait: about one refresh, now and then two (a missed refresh).
    std::vector<double> waiting;
    for (int i = 0; i < kAll; ++i) waiting.push_back(i % 7 == 3 ? 2 * kI : kI * (0.97 + 0.01 * (i % 5)));
    // Frames that do not: short, with slow ones among them (pictures drawn for the first time).
    std::vector<double> quick;
    for (int i = 0; i < kAll; ++i) quick.push_back(i % 3 == 0 ? 0.2 : 0.002);
    struct Case {
        const char* name;
        std::vector<double> lengths;
        V verdict;
        int decidedAt;
    };
    const Case cases[] = {
        {"frames of one refresh", waiting, V::Waits, kAll},
        {"quick frames among slow ones", quick, V::DoesNotWait, kAll},
        // The warm-up frames do not count, however short they are.
        {"quick warm-up, then frames of one refresh",
         join(frames(VsyncProbe::kWarmUp, 0.0005), frames(VsyncProbe::kSample, kI)), V::Waits, kAll},
        {"just under three quarters of a refresh", frames(kAll, 0.74 * kI), V::DoesNotWait, kAll},
        {"too few frames yet", frames(kAll - 1, 0.001), V::Undecided, -1},
        // Once told, later frames change nothing.
        {"decided, then other frames", join(frames(kAll, 0.001), frames(100, kI)), V::DoesNotWait, kAll},
    };
    for (const Case& c : cases) {
        const Fed fed = feed(c.lengths);
        EXPECT_EQ(fed.verdict, c.verdict) << c.name;
        EXPECT_EQ(fed.decidedAt, c.decidedAt) << c.name;
    }
}
