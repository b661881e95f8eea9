// Formatting level faults.
#include "board/rules/level_fault.h"

#include <utility>

namespace board {

namespace {

// A field's path holds the file's own keys: control bytes in them would break the fault's line.
std::string printable(const std::string& text) {
    static const char* const digits = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        out += "\\x";
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return out;
}

}  // namespace

std::string LevelFault::text() const {
    std::string out = file.empty() ? std::string("(level)") : printable(file);
    if (line > 0) out += ":" + std::to_string(line);
    if (!field.empty()) out += ": " + printable(field);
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
