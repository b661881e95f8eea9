// The wall-clock deadlines of the tests that wait on other processes grow with
// MOONSHIFT_TEST_TIME_SCALE, and a value that is no scale is refused rather than ignored.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "../support/test_files.h"
#include "../support/test_time.h"

namespace {

TEST(TestTimeScale, ScalesEveryDeadlineAndRefusesWhatIsNoScale) {
    {
        test_support::ScopedEnv unset("MOONSHIFT_TEST_TIME_SCALE", std::nullopt);
        EXPECT_EQ(test_support::deadline(30), std::chrono::seconds(30));
        EXPECT_EQ(test_support::timeoutCommand(120), "timeout 120 ");
    }
    {
        test_support::ScopedEnv loaded("MOONSHIFT_TEST_TIME_SCALE", "2.5");
        EXPECT_EQ(test_support::deadline(30), std::chrono::seconds(75));
        EXPECT_EQ(test_support::timeoutCommand(120), "timeout 300 ");
    }
    for (const char* bad : {"0", "0.5", "-2", "fast", "3x", "inf", "1000"}) {
        test_support::ScopedEnv wrong("MOONSHIFT_TEST_TIME_SCALE", bad);
        EXPECT_THROW(test_support::deadline(1), std::invalid_argument) << bad;
    }
}

}  // namespace
