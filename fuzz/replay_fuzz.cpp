// Replay files: any bytes give frames or an error naming the file and line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "engine/backend/frame_loop.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::writeScratch("fuzz.replay", data, size);
    try {
        for (const engine::RecordedFrame& frame : engine::loadRecording(path)) {
            if (!(frame.dt >= 0 && frame.dt <= 1)) std::abort();
            for (const engine::PointerEvent& e : frame.pointer)
                if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) std::abort();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
