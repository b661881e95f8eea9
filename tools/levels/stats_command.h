// `moonshift-levels stats DIR [--seeds N] [--randomize]`, or with --generated the generator's bands
// (generated_stats.h).
#pragma once

#include <string>
#include <vector>

namespace levels {

// Exit codes: 0 every file read, 1 any unreadable file, 2 bad usage or folder.
int runStats(const std::vector<std::string>& arguments);

}  // namespace levels
