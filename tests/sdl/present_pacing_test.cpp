// When the desktop backend sleeps after a present: never without a display, from the start without
// vertical sync, after the probe when presents turn out not to wait, and while the window is minimised.
#include <gtest/gtest.h>

#include "engine/backend/sdl/present_pacing.h"
#include "engine/platform/log.h"

namespace {

using engine::sdl::PresentPacing;
using engine::sdl::VsyncProbe;
using Renderer = PresentPacing::Renderer;

constexpr double kI = 1.0 / 60;
// The probe measures from one present to the next: its frames take one present more.
constexpr int kProbeFrames = VsyncProbe::kWarmUp + VsyncProbe::kSample + 1;

// Presents frames of `length` seconds each (work and any wait for the display), each after the
// sleep the last one asked for, and counts the presents followed by a sleep.
struct Presenter {
    PresentPacing pacing;
    double now = 50;
    int sleeps = 0;

    explicit Presenter(Renderer renderer) : pacing(renderer, kI) {}
    void frames(int n, double length, bool hidden = false) {
        for (int i = 0; i < n; ++i) {
            now += length;
            const double sleep = pacing.afterPresent(now, hidden);
            if (sleep > 0) ++sleeps;
            now += sleep;
        }
    }
};

}  // namespace

TEST(PresentPacing, SleepsOnlyWherePresentsDoNotWait) {
    engine::LogCapture log;
    struct Case {
        const char* name;
        Renderer renderer;
        double frameLength;  // what a present takes the loop, work and any wait of the display
        bool hidden;
        int sleepsDuringProbe, sleepsAfter;  // over the probe's frames, then over 60 more
    };
    const Case cases[] = {
        {"no display, quick frames", Renderer::NoDisplay, 0.001, false, 0, 0},
        {"no display, minimised", Renderer::NoDisplay, 0.001, true, 0, 0},
        // The first present starts the grid; every later one sleeps.
        {"no vertical sync", Renderer::NoVsync, 0.001, false, kProbeFrames - 1, 60},
        {"vertical sync that does not wait", Renderer::Vsync, 0.001, false, 0, 60},
        {"vertical sync that waits", Renderer::Vsync, kI, false, 0, 0},
    };
    for (const Case& c : cases) {
        Presenter p(c.renderer);
        p.frames(kProbeFrames, c.frameLength, c.hidden);
        EXPECT_EQ(p.sleeps, c.sleepsDuringProbe) << c.name;
        p.sleeps = 0;
        p.frames(60, c.frameLength, c.hidden);
        EXPECT_EQ(p.sleeps, c.sleepsAfter) << c.name;
        EXPECT_EQ(p.pacing.pacing(), c.sleepsAfter > 0) << c.name;
    }
}

TEST(PresentPacing, AMinimisedWindowIsPacedEvenWherePresentsWait) {
    Presenter p(Renderer::Vsync);
    p.frames(kProbeFrames, kI);
    ASSERT_FALSE(p.pacing.probing());
    // Minimised, the display stops holding presents back: quick frames, paced all the same.
    const double from = p.now;
    p.frames(60, 0.0005, true);
    EXPECT_GE(p.sleeps, 58);
    EXPECT_NEAR(p.now - from, 60 * kI, 2 * kI);
    // Shown again, the display's wait takes over.
    p.sleeps = 0;
    p.frames(30, kI, false);
    EXPECT_EQ(p.sleeps, 0);
}

TEST(PresentPacing, TheLogSaysWhenFramesArePaced) {
    engine::LogCapture log;
    Presenter quiet(Renderer::Vsync);
    quiet.frames(kProbeFrames, kI);
    EXPECT_FALSE(log.contains("paced"));
    Presenter found(Renderer::Vsync);
    found.frames(kProbeFrames, 0.001);
    EXPECT_TRUE(log.contains("video: presents do not wait for the display; frames paced to 60 Hz"));
    PresentPacing told(Renderer::NoVsync, 1.0 / 144);
    EXPECT_TRUE(log.contains("video: no vertical sync; frames paced to 144 Hz"));
}

TEST(PresentPacing, FramesThatPresentNothingKeepTheDisplaysRate) {
    struct Case {
        const char* name;
        Renderer renderer;
        double presentLength;  // a present of this renderer, with any wait for the display
        double keptSpan;       // what 60 kept frames take
    };
    const Case cases[] = {
        {"no display", Renderer::NoDisplay, 0.001, 60 * 0.0005},
        {"no vertical sync", Renderer::NoVsync, 0.001, 60 * kI},
        // No present waits for the display when none is made: the pacer's sleep stands in for it.
        {"vertical sync that waits", Renderer::Vsync, kI, 60 * kI},
    };
    for (const Case& c : cases) {
        Presenter p(c.renderer);
        p.frames(kProbeFrames, c.presentLength);
        const double from = p.now;
        for (int i = 0; i < 60; ++i) {
            p.now += 0.0005;
            p.now += p.pacing.afterKeptFrame(p.now);
        }
        EXPECT_NEAR(p.now - from, c.keptSpan, 2 * kI) << c.name;
    }
}

TEST(PresentPacing, KeptFramesDoNotMisleadTheProbe) {
    // Presents that return at once, with a paced kept frame after every other one: from present to
    // present that would look like a display's wait.
    Presenter p(Renderer::Vsync);
    for (int i = 0; i < kProbeFrames * 4 && p.pacing.probing(); ++i) {
        p.frames(1, 0.001);
        if (i % 2 == 0) {
            p.now += 0.0005;
            p.now += p.pacing.afterKeptFrame(p.now);
        }
    }
    EXPECT_FALSE(p.pacing.probing());
    EXPECT_TRUE(p.pacing.pacing());
}
