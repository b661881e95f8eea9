// Conversions of single words into numbers, pitches, lengths and cutoffs; empty when malformed.
#pragma once

#include <optional>
#include <string>

#include "synth/description.h"

namespace synth {

// "0.5", "-3", "3/4" (a fraction), "1e-3".
std::optional<double> parseNumber(const std::string& word);

// A note name with octave, "C4" = MIDI 60, "F#3", "Bb5", or a frequency "440hz"; a MIDI number.
std::optional<double> parsePitch(const std::string& word);

// Seconds by default: "0.25", "250ms", "0.25s"; beats with a "b": "3/4b", "1b".
std::optional<Duration> parseDuration(const std::string& word);

// Hertz: "800", "2.5k"; or a multiple of the note's frequency: "3x".
std::optional<Cutoff> parseCutoff(const std::string& word);

std::optional<Wave> parseWave(const std::string& word);
std::optional<FilterType> parseFilterType(const std::string& word);

double decibelsToGain(double decibels);
double gainToDecibels(double gain);

}  // namespace synth
