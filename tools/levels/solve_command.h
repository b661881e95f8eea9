// `moonshift-levels solve FILE [--seed N] [--moves] [--randomize] [--verbose]`.
#pragma once

#include <string>
#include <vector>

namespace levels {

// Exit codes: 0 solved, 1 unsolvable or past the state limit, 2 bad usage, 3 bad level file.
int runSolve(const std::vector<std::string>& arguments);

}  // namespace levels
