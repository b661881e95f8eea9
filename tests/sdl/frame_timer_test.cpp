// Real frame time from a performance counter, clamped against stalls; driven by made-up counts.
#include <gtest/gtest.h>

#include "engine/backend/sdl/frame_timer.h"
#include "sdl_test_support.h"

namespace {

using engine::sdl::FrameTimer;

TEST(FrameTimer, SecondsSinceTheLastCall) {
    FrameTimer t(5000, 1000);  // a counter of milliseconds
    EXPECT_FLOAT_EQ(t.next(5016), 0.016f);
    EXPECT_FLOAT_EQ(t.next(5050), 0.034f);
    EXPECT_FLOAT_EQ(t.next(5050), 0);
}

TEST(FrameTimer, StallsCountAsATenthOfASecond) {
    FrameTimer t(0, 1000000);
    EXPECT_FLOAT_EQ(t.next(100000), 0.1f);
    EXPECT_FLOAT_EQ(t.next(5100000), 0.1f);
    EXPECT_FLOAT_EQ(t.next(5110000), 0.01f);  // and time goes on from the stall's end
}

TEST(FrameTimer, CounterGoingBackwardsIsNoTime) {
    FrameTimer t(1000, 1000);
    EXPECT_FLOAT_EQ(t.next(900), 0);
    EXPECT_FLOAT_EQ(t.next(910), 0.01f);
}

TEST(FrameTimer, BackendFrameTimeIsWithinTheClamp) {
    sdl_test::Stage stage;
    for (int i = 0; i < 3; ++i) {
        const float dt = stage.backend->frameTime();
        EXPECT_GE(dt, 0);
        EXPECT_LE(dt, 0.1f);
    }
}

}  // namespace
