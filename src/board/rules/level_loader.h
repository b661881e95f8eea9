// Reading and checking level files. A bad file is refused with every fault it has.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "board/rules/level_data.h"
#include "board/rules/level_fault.h"

namespace board {

// The largest level holds 168 bases in some 50 KB; a larger file is no level and is refused unread.
inline constexpr std::size_t kMaxLevelFileBytes = 1u << 20;

struct LevelReadResult {
    LevelData level;                 // meaningful only when ok()
    std::vector<LevelFault> faults;  // in the order the file shows them
    bool ok() const { return faults.empty(); }
};

// Never throws: malformed JSON, wrong types and broken rules all come back as faults.
LevelReadResult readLevel(std::string_view text, const std::string& file);
LevelReadResult readLevelFile(const std::filesystem::path& path);

// The same, throwing LevelFormatError for a bad file.
LevelData loadLevel(std::string_view text, const std::string& file);
LevelData loadLevelFile(const std::filesystem::path& path);

}  // namespace board
