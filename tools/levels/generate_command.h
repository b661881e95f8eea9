// `moonshift-levels generate (--seed N --spots S --colours C --min-moves M [--one-way] [--coloured] |
// --code CODE) [--out FILE]`.
#pragma once

#include <string>
#include <vector>

namespace levels {

// Prints the generated level file (or writes it to FILE) and its board code on standard error.
// Exit codes: 0 made, 1 the target cannot be met within the generator's limits or FILE cannot be
// written, 2 bad usage (an option out of range or a refused code included).
int runGenerate(const std::vector<std::string>& arguments);

}  // namespace levels
