// Level files: any bytes give a level or faults naming the file, never a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/rules/level_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const board::LevelReadResult result = board::readLevel(text, "fuzz.json");
    // A level read without faults is one the game can build.
    if (result.ok() && result.level.spots.size() < 2) std::abort();
    for (const board::LevelFault& fault : result.faults)
        for (const char c : fault.text())
            if (c == '\n') std::abort();  // one fault, one line
    return 0;
}
