// The one error the synthesizer reports: which file, which line and what is wrong there.
#pragma once

#include <stdexcept>
#include <string>

namespace synth {

class SynthError : public std::runtime_error {
public:
    // line 0 means the problem concerns the whole file (reading it, or what it renders to).
    SynthError(std::string file, int line, std::string message);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

}  // namespace synth
