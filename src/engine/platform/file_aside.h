// Moves a damaged file out of the way under a new name, keeping its bytes for later study.
#pragma once

#include <ctime>
#include <string>

namespace engine {

struct AsideResult {
    bool moved = false;
    std::string asidePath;  // where the file now is (when moved)
    std::string error;      // what went wrong (when not moved)
};

// "20240314-153000": the UTC time used in aside names.
std::string asideTimestamp(std::time_t when);

// Renames path to "<path>.damaged-<stamp>" (or "...-2", "...-3", ... when that name is taken; an
// existing file is never replaced) and moves SQLite's companion files "<path>-journal", "-wal" and
// "-shm", if present, along to "<aside>-journal" and so on, so that they stay with their database.
// Nothing is deleted.
AsideResult moveAside(const std::string& path, const std::string& stamp);

}  // namespace engine
