// Line and word splitting for sound descriptions.
#include "synth/text_lines.h"

#include <sstream>

namespace synth {

std::vector<TextLine> splitLines(const std::string& text) {
    std::vector<TextLine> lines;
    std::istringstream input(text);
    std::string raw;
    int number = 0;
    while (std::getline(input, raw)) {
        ++number;
        std::istringstream words(raw);
        TextLine line;
        line.number = number;
        for (std::string word; words >> word;) {
            if (word.front() == '#') break;  // inside a word, as in F#4, '#' is a sharp
            line.words.push_back(word);
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace synth
