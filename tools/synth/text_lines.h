// Splits a description into numbered lines of whitespace-separated words, without comments.
#pragma once

#include <string>
#include <vector>

namespace synth {

struct TextLine {
    int number = 0;  // 1-based, as an editor counts
    std::vector<std::string> words;
};

// A word that begins with '#' starts a comment that runs to the end of the line (a '#' inside
// a word is a sharp, as in F#4). Empty lines are dropped.
std::vector<TextLine> splitLines(const std::string& text);

}  // namespace synth
