// `moonshift-levels stats --generated [--boards N] [--one-way] [--coloured]
// [--spots A-B --colours A-B --min-moves A-B]`: how the generator fares over bands of targets.
#pragma once

#include <string>
#include <vector>

namespace levels {

// For each band (the three default ones, or the one given), generates N boards (default 200) with
// seeds 1..N and targets drawn from the band, solves each level as `check` does, and prints the
// minimum moves found, how many targets failed and how many boards missed their target.
// Exit codes: 0 no board missed its target, 1 one did, 2 bad usage.
int runGeneratedStats(const std::vector<std::string>& arguments);

}  // namespace levels
