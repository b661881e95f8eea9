// `moonshift-levels check DIR [--seeds N] [--randomize] [--verbose]`.
#pragma once

#include <string>
#include <vector>

namespace levels {

// Exit codes: 0 every level loads and behaves as marked, 1 any fault, 2 bad usage or folder.
int runCheck(const std::vector<std::string>& arguments);

}  // namespace levels
