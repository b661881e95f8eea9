// Runs a program as a child process and measures it: the CPU it used, its log lines and when each
// arrived, for benchmarks that compare the game with a bare SDL program.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    int exitCode = -1;
    double cpuSeconds = 0;            // user + system time of the child
    std::vector<std::string> lines;   // what it wrote to stderr
    std::vector<double> lineSeconds;  // when each line arrived, from just before the start
};

// Runs argv[0] with argv and the current environment plus `env` ("NAME=value"), to its end.
ChildRun runChild(const std::vector<std::string>& argv, const std::vector<std::string>& env);

// The seconds after the start at which a line holding `text` arrived; negative when none did.
double secondsUntil(const ChildRun& run, const std::string& text);

}  // namespace bench
