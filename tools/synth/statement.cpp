// Word-by-word reading of description statements with errors that say what is wrong.
#include "synth/statement.h"

#include <cmath>
#include <cstdio>

#include "synth/synth_error.h"
#include "synth/values.h"

namespace synth {

// Consumes a line's words from left to right through one cursor, next_, which starts after the
// keyword. The typed readers take their text from word(), hand it to a parser in values.cpp and
// check the result. A failure at any stage goes through fail(), which throws, so code after a
// failed check can rely on the value. A caller reads the words in the order of the statement's
// grammar and ends with finish().
std::string formatNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Both arguments are kept as references, so the file name and the line must outlive the statement.
Statement::Statement(const std::string& file, const TextLine& line) : file_(file), line_(line) {}

void Statement::fail(const std::string& message) const { throw SynthError(file_, line_.number, message); }

// The cursor moves only on a match, so a caller can try several optional words in turn.
bool Statement::accept(const std::string& word) {
    if (atEnd() || line_.words[next_] != word) return false;
    ++next_;
    return true;
}

std::string Statement::word(const std::string& what) {
    if (atEnd()) fail("'" + keyword() + "' is missing " + what);
    return line_.words[next_++];
}

// Both bounds are inclusive. A fraction such as 3/4 is accepted and checked as 0.75.
double Statement::number(const std::string& what, double low, double high) {
    const std::string text = word(what);
    const auto value = parseNumber(text);
    if (!value) fail("'" + keyword() + "' expects a number for " + what + ", got '" + text + "'");
    if (*value < low || *value > high)
        fail("'" + keyword() + "' " + what + " must be between " + formatNumber(low) + " and " + formatNumber(high) +
             ", got " + text);
    return *value;
}

int Statement::integer(const std::string& what, int low, int high) {
    const std::string text = word(what);
    const auto value = parseNumber(text);
    // 4/2 passes as the whole number 2, while 1/2 is refused.
    if (!value || *value != std::floor(*value))
        fail("'" + keyword() + "' expects a whole number for " + what + ", got '" + text + "'");
    if (*value < low || *value > high)
        fail("'" + keyword() + "' " + what + " must be between " + std::to_string(low) + " and " +
             std::to_string(high) + ", got " + text);
    // The range check has to come before this cast, because converting a double that does not fit
    // an int is undefined.
    return static_cast<int>(*value);
}

Duration Statement::duration(const std::string& what, double low, double high) {
    const std::string text = word(what);
    const auto value = parseDuration(text);
    if (!value)
        fail("'" + keyword() + "' expects a time for " + what + " (seconds, or beats such as 1/2b), got '" + text +
             "'");
    // The bounds apply to the number in its own unit: with a high of 4, both 4 seconds and 4 beats
    // pass.
    if (value->value < low || value->value > high)
        fail("'" + keyword() + "' " + what + " must be between " + formatNumber(low) + " and " + formatNumber(high) +
             ", got " + text);
    return *value;
}

Cutoff Statement::cutoff(const std::string& what) {
    const std::string text = word(what);
    const auto value = parseCutoff(text);
    if (!value)
        fail("'" + keyword() + "' expects a frequency for " + what + " (hertz such as 800 or 2k, or a multiple " +
             "of the note such as 3x), got '" + text + "'");
    // A multiple of the note may run from 0.01 to 64, a plain frequency from 10 to 20000 Hz.
    const double limit = value->relativeToNote ? 64.0 : 20000.0;
    if (value->value < (value->relativeToNote ? 0.01 : 10.0) || value->value > limit)
        fail("'" + keyword() + "' " + what + " is out of range: " + text);
    return *value;
}

Wave Statement::wave() {
    const std::string text = word("a wave");
    const auto value = parseWave(text);
    if (!value) fail("unknown wave '" + text + "' (expected sine, triangle, saw, square or noise)");
    return *value;
}

FilterType Statement::filterType() {
    const std::string text = word("a filter type");
    const auto value = parseFilterType(text);
    if (!value)
        fail("unknown filter type '" + text + "' (expected lowpass, highpass, bandpass, lowpass1 or highpass1)");
    return *value;
}

void Statement::expect(const std::string& expected) {
    const std::string text = word("'" + expected + "'");
    if (text != expected) fail("'" + keyword() + "' expects '" + expected + "' here, got '" + text + "'");
}

void Statement::finish() {
    if (!atEnd()) fail("unexpected '" + line_.words[next_] + "' at the end of '" + keyword() + "'");
}

}  // namespace synth
