// Runs a program as a child process and measures it: the CPU it used, its log lines and when each
// arrived, for benchmarks that compare the game with a bare SDL program.
#pragma once

#include <string>
#include <vector>

namespace bench {

// What the child had used by a moment of its run.
struct ChildSample {
    double at = 0;            // seconds after the start
    double cpuSeconds = -1;   // user + system time of all its threads so far; negative when unread
    double residentMiB = -1;  // its resident memory then
};

struct ChildRun {
    int exitCode = -1;
    double cpuSeconds = 0;             // user + system time of the child
    std::vector<std::string> lines;    // what it wrote to stderr
    std::vector<double> lineSeconds;   // when each line arrived, from just before the start
    std::vector<ChildSample> samples;  // one for each moment asked for that the child lived to
};

// Runs argv[0] with argv and the current environment plus `env` ("NAME=value"), to its end, and
// reads what it had used at each of `sampleAt` (seconds after the start, rising): a stretch of one
// run, without what starting and ending cost.
ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::vector<double>& sampleAt = {});

// The seconds after the start at which a line holding `text` arrived; negative when none did.
double secondsUntil(const ChildRun& run, const std::string& text);

}  // namespace bench
