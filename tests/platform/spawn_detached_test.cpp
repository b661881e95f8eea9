// Starting a helper program without a shell, and reaping it without waiting for it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "../support/test_time.h"
#include "engine/platform/spawn_detached.h"

namespace {

struct Finished {
    int pid;
    int status;
};

// Starts argv and waits (with a generous limit) for the reaper to report the exit.
Finished runToEnd(const std::vector<std::string>& argv) {
    auto exited = std::make_shared<std::promise<int>>();
    std::future<int> status = exited->get_future();
    const engine::SpawnResult started = engine::spawnDetached(argv, [exited](int s) { exited->set_value(s); });
    EXPECT_GT(started.pid, 0) << started.error;
    if (started.pid <= 0) return {started.pid, -1};
    EXPECT_EQ(status.wait_for(test_support::deadline(30)), std::future_status::ready);
    return {started.pid, status.get()};
}

TEST(SpawnDetached, ArgumentsArriveExactlyAsGiven) {
    // test(1) compares its arguments: it exits 0 only if the shell-looking text arrived whole.
    const std::string tricky = "a b;$(false) `c` 'd' \"e\" | f";
    const Finished same = runToEnd({"test", tricky, "=", tricky});
    ASSERT_TRUE(WIFEXITED(same.status));
    EXPECT_EQ(WEXITSTATUS(same.status), 0);

    const Finished different = runToEnd({"test", "a b", "=", "a"});
    ASSERT_TRUE(WIFEXITED(different.status));
    EXPECT_EQ(WEXITSTATUS(different.status), 1);
}

TEST(SpawnDetached, TheChildIsReapedWhenItEnds) {
    const Finished done = runToEnd({"true"});
    ASSERT_GT(done.pid, 0);
    // Nothing is left to wait for: no zombie stays behind.
    errno = 0;
    EXPECT_EQ(waitpid(done.pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(SpawnDetached, TheCallDoesNotWaitForTheChild) {
    // The call returns while "sleep" still runs; the test then ends it itself.
    auto exited = std::make_shared<std::promise<int>>();
    std::future<int> status = exited->get_future();
    const engine::SpawnResult started =
        engine::spawnDetached({"sleep", "30"}, [exited](int s) { exited->set_value(s); });
    ASSERT_GT(started.pid, 0) << started.error;
    EXPECT_EQ(status.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    kill(started.pid, SIGKILL);
    ASSERT_EQ(status.wait_for(test_support::deadline(30)), std::future_status::ready);
    const int s = status.get();
    EXPECT_TRUE(WIFSIGNALED(s));
}

TEST(SpawnDetached, StandardInputIsEmpty) {
    // "cat" with /dev/null as input ends at once with success.
    const Finished done = runToEnd({"cat"});
    ASSERT_TRUE(WIFEXITED(done.status));
    EXPECT_EQ(WEXITSTATUS(done.status), 0);
}

TEST(SpawnDetached, AProgramThatIsNotThereIsReported) {
    const engine::SpawnResult started = engine::spawnDetached({"moonshift-no-such-program"});
    EXPECT_EQ(started.pid, -1);
    EXPECT_FALSE(started.error.empty());
}

TEST(SpawnDetached, AnEmptyArgumentListIsRefused) {
    EXPECT_EQ(engine::spawnDetached({}).pid, -1);
    EXPECT_EQ(engine::spawnDetached({""}).error, "no program was named");
}

}  // namespace
