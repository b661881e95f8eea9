/*
 * Gives loaders that take a path a real file to read: writeScratch puts the bytes in a folder that
 * the first scratchFolder call creates and later calls share, so reusing a name replaces the
 * earlier input.
 */
#include "fuzz_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fuzz {

namespace {

struct Scratch {
    std::string path;
    Scratch() {
        const std::string spot = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        // mkdtemp fills in the six X's in place, so it needs this writable buffer.
        std::string pattern = spot + "/moonshift-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

}  // namespace

const std::string& scratchFolder() {
    static const Scratch scratch;
    return scratch.path;
}

std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The stream's destructor flushes and closes the file before the caller gets the path.
    return path;
}

}  // namespace fuzz
