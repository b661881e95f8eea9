// The expectations file of the golden replays: for each recording, the hashes its replay must give.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace golden {

struct Expectation {
    std::uint64_t lastFrame = 0;
    std::uint64_t records = 0;
    std::vector<std::uint64_t> checkpoints;  // in frame order
    friend bool operator==(const Expectation&, const Expectation&) = default;
};

using Expectations = std::map<std::string, Expectation>;  // by recording file name

// One line per recording:
//   <recording> frame <hash> records <hash> checkpoints <hash> <hash> ...
// with hashes as sixteen hex digits; '#' starts a comment line.
Expectations parseExpectations(const std::string& text, const std::string& fileName);
std::string expectationsText(const Expectations& expectations);

// Reads the file (a missing file holds none). Throws std::runtime_error naming the file and line.
Expectations readExpectations(const std::string& path);

// Sets one recording's line and rewrites the file, holding a lock on its folder meanwhile so that
// test cases running in parallel each keep their own line.
void updateExpectation(const std::string& path, const std::string& recording, const Expectation& expectation);

}  // namespace golden
