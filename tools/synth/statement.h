// Reads the words of one description line in order, turning every malformed or missing word
// into a SynthError that names the file, the line and what was expected.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "synth/description.h"
#include "synth/text_lines.h"

namespace synth {

class Statement {
public:
    Statement(const std::string& file, const TextLine& line);

    const std::string& keyword() const { return line_.words.front(); }
    int lineNumber() const { return line_.number; }
    bool atEnd() const { return next_ >= line_.words.size(); }
    const std::string* peek() const { return atEnd() ? nullptr : &line_.words[next_]; }
    bool accept(const std::string& word);  // takes the next word if it is `word`

    std::string word(const std::string& what);
    double number(const std::string& what, double low, double high);
    int integer(const std::string& what, int low, int high);
    Duration duration(const std::string& what, double low, double high);
    Cutoff cutoff(const std::string& what);
    Wave wave();
    FilterType filterType();
    void expect(const std::string& word);
    void finish();  // fails if words are left over

    [[noreturn]] void fail(const std::string& message) const;

private:
    const std::string& file_;
    const TextLine& line_;
    std::size_t next_ = 1;  // word 0 is the keyword
};

// "1.5" with trailing zeros cut, for messages.
std::string formatNumber(double value);

}  // namespace synth
