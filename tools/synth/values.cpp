// Word conversions shared by every statement of the description format.
#include "synth/values.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace synth {

namespace {

// Converts single words to values and returns an empty optional for text that does not fit,
// leaving error messages and most range checks to the caller. Numeric forms build on
// parsePlainNumber: parseNumber adds fractions, and the pitch, duration and cutoff parsers strip a
// unit suffix before calling parseNumber, so "1/2b" and "3/2k" work too. Wave and filter names
// must match exactly, including case.
std::optional<double> parsePlainNumber(const std::string& word) {
    if (word.empty()) return std::nullopt;
    const char* begin = word.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // The end pointer must reach the last character, so "12abc" is refused instead of being read
    // as 12.
    if (end != begin + word.size() || !std::isfinite(value)) return std::nullopt;
    // strtod also reads "inf", "nan" and hexadecimal; a description only uses plain decimals.
    for (const char c : word) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    }
    return value;
}

// The word must be longer than the suffix, so a bare "s" or "hz" does not count as a number with a
// unit.
bool endsWith(const std::string& word, const std::string& suffix) {
    return word.size() > suffix.size() && word.compare(word.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string withoutSuffix(const std::string& word, std::size_t length) { return word.substr(0, word.size() - length); }

}  // namespace

// Only the first slash splits. In "1/2/3" the denominator text is "2/3", which is not a plain
// number, so the word is refused.
std::optional<double> parseNumber(const std::string& word) {
    const auto slash = word.find('/');
    if (slash == std::string::npos) return parsePlainNumber(word);
    const auto numerator = parsePlainNumber(word.substr(0, slash));
    const auto denominator = parsePlainNumber(word.substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0.0) return std::nullopt;
    return *numerator / *denominator;
}

std::optional<double> parsePitch(const std::string& word) {
    if (endsWith(word, "hz")) {
        const auto hertz = parseNumber(withoutSuffix(word, 2));
        if (!hertz || *hertz <= 0.0) return std::nullopt;
        // Inverse of midiToHertz, and the result may be fractional: 880hz gives 69 + 12 * 1 = 81.
        return 69.0 + 12.0 * std::log2(*hertz / 440.0);
    }
    if (word.empty()) return std::nullopt;
    // Semitones above C, indexed by letter from A. Octaves change at C, which is why A and B hold
    // the largest steps.
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = word[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSteps[letter - 'A'];
    std::size_t at = 1;
    if (at < word.size() && (word[at] == '#' || word[at] == 'b')) {
        semitone += word[at] == '#' ? 1 : -1;
        ++at;
    }
    const std::string octaveText = word.substr(at);
    if (octaveText.empty()) return std::nullopt;
    for (std::size_t i = 0; i < octaveText.size(); ++i) {
        const bool sign = i == 0 && octaveText[i] == '-';
        if (!sign && !std::isdigit(static_cast<unsigned char>(octaveText[i]))) return std::nullopt;
    }
    const int octave = std::atoi(octaveText.c_str());
    if (octave < -1 || octave > 9) return std::nullopt;
    // The accidental is applied without wrapping. Bb5 gives 12 * 6 + 10 = 82, and Cb4 gives 60 - 1
    // = 59, just below C4.
    return 12.0 * (octave + 1) + semitone;
}

std::optional<Duration> parseDuration(const std::string& word) {
    Duration duration;
    std::optional<double> value;
    // "ms" must be tested before "s"; otherwise "250ms" would lose only its last letter and "250m"
    // would fail to parse.
    if (endsWith(word, "ms")) {
        value = parseNumber(withoutSuffix(word, 2));
        if (value) *value /= 1000.0;
    } else if (endsWith(word, "s")) {
        value = parseNumber(withoutSuffix(word, 1));
    } else if (endsWith(word, "b")) {
        value = parseNumber(withoutSuffix(word, 1));
        duration.inBeats = true;
    } else {
        value = parseNumber(word);
    }
    if (!value) return std::nullopt;
    // Negative lengths pass here; Statement::duration applies the limits.
    duration.value = *value;
    return duration;
}

std::optional<Cutoff> parseCutoff(const std::string& word) {
    Cutoff cutoff;
    std::optional<double> value;
    if (endsWith(word, "x")) {
        value = parseNumber(withoutSuffix(word, 1));
        cutoff.relativeToNote = true;
    } else if (endsWith(word, "k")) {
        value = parseNumber(withoutSuffix(word, 1));
        if (value) *value *= 1000.0;
    } else {
        value = parseNumber(word);
    }
    // Zero and negative cutoffs are refused, which matters because cutoffAt in voice.cpp divides
    // one cutoff by another.
    if (!value || *value <= 0.0) return std::nullopt;
    cutoff.value = *value;
    return cutoff;
}

std::optional<Wave> parseWave(const std::string& word) {
    if (word == "sine") return Wave::Sine;
    if (word == "triangle") return Wave::Triangle;
    if (word == "saw") return Wave::Saw;
    if (word == "square") return Wave::Square;
    if (word == "noise") return Wave::Noise;
    return std::nullopt;
}

std::optional<FilterType> parseFilterType(const std::string& word) {
    if (word == "lowpass") return FilterType::Lowpass;
    if (word == "highpass") return FilterType::Highpass;
    if (word == "bandpass") return FilterType::Bandpass;
    if (word == "lowpass1") return FilterType::Lowpass1;
    if (word == "highpass1") return FilterType::Highpass1;
    return std::nullopt;
}

// Amplitude decibels: 20 dB is a factor of 10, and -20 dB is 0.1.
double decibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

// The logarithm has no finite value at zero, so silence is reported as -300 dB.
double gainToDecibels(double gain) { return gain > 0.0 ? 20.0 * std::log10(gain) : -300.0; }

}  // namespace synth
