// What is wrong with a level file: the file, the field (a JSON path) and the fault.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace board {

struct LevelFault {
    std::string file;
    std::string field;  // e.g. "bases[3].connectionsToBases[1]"; empty for the file as a whole
    std::string message;
    int line = 0;  // for malformed JSON: where the parser stopped

    // "FILE: FIELD: MESSAGE", or "FILE:LINE: MESSAGE" for malformed JSON.
    std::string text() const;
};

// Thrown by the loading functions that refuse a bad file; what() lists every fault, one a line.
class LevelFormatError : public std::runtime_error {
public:
    explicit LevelFormatError(std::vector<LevelFault> faults);
    const std::vector<LevelFault>& faults() const { return faults_; }

private:
    std::vector<LevelFault> faults_;
};

}  // namespace board
