// Sound descriptions: any text gives a description or an error naming the file and line.
#include <cstdint>
#include <string>

#include "synth/parser.h"
#include "synth/synth_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        synth::parseDescription(text, "fuzz.synth");
    } catch (const synth::SynthError&) {
    }
    return 0;
}
