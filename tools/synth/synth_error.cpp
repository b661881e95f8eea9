// Formats synthesizer errors as "file:line: message", the form editors and build logs understand.
#include "synth/synth_error.h"

namespace synth {

namespace {
std::string describe(const std::string& file, int line, const std::string& message) {
    if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
    return file + ": " + message;
}
}  // namespace

SynthError::SynthError(std::string file, int line, std::string message)
    : std::runtime_error(describe(file, line, message)),
      file_(std::move(file)),
      line_(line),
      message_(std::move(message)) {}

}  // namespace synth
