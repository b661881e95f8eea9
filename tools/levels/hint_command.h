// moonshift-levels hint: the next move of a shortest solution from a level's start, or from the
// position after the given moves.
#pragma once

#include <string>
#include <vector>

namespace levels {

// Exit codes: 0 a hint, 1 no hint (the reason is printed), 2 bad usage or a move that cannot be made,
// 3 bad level file.
int runHint(const std::vector<std::string>& arguments);

}  // namespace levels
