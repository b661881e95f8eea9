// Parsing of note words and drum grids.
#include "synth/note_words.h"

#include "synth/values.h"

namespace synth {

namespace {
// Turns the words of patterns and tracks into NoteEvents. parseNoteWord makes one event from a
// word with ':', and parseGrid makes one for each sounding cell, counted from beat 0. Both leave
// it to the caller to shift events to their final position. Bad input is reported through
// statement.fail, and the code after each check depends on that call not returning.
constexpr double kHighestPitch = 135.0;  // about 20 kHz
}

bool looksLikeNote(const std::string& word) { return word.find(':') != std::string::npos; }

NoteEvent parseNoteWord(const Statement& statement, const std::string& word) {
    NoteEvent note;
    note.line = statement.lineNumber();
    const auto colon = word.find(':');
    const std::string pitches = word.substr(0, colon);
    std::string length = word.substr(colon + 1);
    if (const auto at = length.find('@'); at != std::string::npos) {
        const std::string velocity = length.substr(at + 1);
        length.erase(at);
        const auto value = parseNumber(velocity);
        if (!value || *value <= 0.0 || *value > 1.0)
            statement.fail("note '" + word + "' has a bad velocity '" + velocity + "' (expected above 0, at most 1)");
        note.velocity = *value;
    }
    const auto beats = parseNumber(length);
    if (!beats || *beats <= 0.0)
        statement.fail("note '" + word + "' has a bad length '" + length + "' (expected beats above 0, such as 1/2)");
    note.lengthBeats = *beats;
    // A rest returns only after its length and velocity were checked, and its empty pitch list is
    // what tells callers that it is a rest.
    if (pitches == "_") return note;
    std::size_t start = 0;
    while (true) {
        const auto plus = pitches.find('+', start);
        const std::string name = pitches.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const auto pitch = parsePitch(name);
        if (!pitch || *pitch < 0.0 || *pitch > kHighestPitch)
            statement.fail("note '" + word + "' has a bad pitch '" + name + "' (expected a name such as C4, F#3, Bb5 " +
                           "or a frequency such as 440hz; '_' for a rest)");
        note.pitches.push_back(*pitch);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return note;
}

// "grid 1/4 C2 x..x ..x." puts hits at beats 0, 0.75 and 1.5 and returns 2, for eight cells of
// 0.25. Spaces between groups of cells take no time.
double parseGrid(Statement& statement, std::vector<NoteEvent>& notes) {
    const double step = statement.number("the step length in beats", 1.0 / 64.0, 16.0);
    const std::string pitchWord = statement.word("a pitch");
    const auto pitch = parsePitch(pitchWord);
    if (!pitch || *pitch < 0.0 || *pitch > kHighestPitch)
        statement.fail("grid has a bad pitch '" + pitchWord + "' (expected a name such as C2)");
    if (statement.atEnd()) statement.fail("grid has no cells (expected cells such as x... .x..)");
    double beat = 0.0;
    while (!statement.atEnd()) {
        const std::string cells = statement.word("cells");
        for (const char cell : cells) {
            double velocity = 0.0;
            switch (cell) {
                case '.': break;
                // The continue acts on the cell loop and so skips the beat advance below; a break
                // here would turn the bar line into a silent step.
                case '|': continue;
                case 'o': velocity = 0.4; break;
                case 'x': velocity = 0.7; break;
                case 'X': velocity = 1.0; break;
                default:
                    statement.fail(std::string("grid has an unknown cell '") + cell +
                                   "' (expected '.', 'o', 'x', 'X' or '|')");
            }
            if (velocity > 0.0) {
                NoteEvent note;
                note.beat = beat;
                note.lengthBeats = step;
                note.pitches.push_back(*pitch);
                note.velocity = velocity;
                note.line = statement.lineNumber();
                notes.push_back(note);
            }
            beat += step;
        }
    }
    return beat;
}

}  // namespace synth
