// Formatting level faults.
#include "board/rules/level_fault.h"

#include <utility>

namespace board {

std::string LevelFault::text() const {
    std::string out = file.empty() ? std::string("(level)") : file;
    if (line > 0) out += ":" + std::to_string(line);
    if (!field.empty()) out += ": " + field;
    return out + ": " + message;
}

namespace {
std::string joined(const std::vector<LevelFault>& faults) {
    std::string out;
    for (const LevelFault& fault : faults) {
        if (!out.empty()) out += "\n";
        out += fault.text();
    }
    return out;
}
}  // namespace

LevelFormatError::LevelFormatError(std::vector<LevelFault> faults)
    : std::runtime_error(joined(faults)), faults_(std::move(faults)) {}

}  // namespace board
