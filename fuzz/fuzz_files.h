// A scratch folder for fuzz targets whose loaders read files: made once per process, removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The process's scratch folder (in memory where /dev/shm exists).
const std::string& scratchFolder();
// Writes the input to `name` in the scratch folder and gives its path.
std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
