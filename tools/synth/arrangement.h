// Patterns and tracks as written, and their layout into the notes each track plays.
#pragma once

#include <string>
#include <vector>

#include "synth/description.h"

namespace synth {

// A '|' in a pattern or track: the writer says a bar starts here.
struct BarCheck {
    double beat = 0.0;
    int line = 0;
};

struct PatternDefinition {
    std::string name;
    int line = 0;
    std::vector<NoteEvent> notes;  // beats from the pattern's start
    double lengthBeats = 0.0;
    std::vector<BarCheck> barChecks;
};

// One word of a track: a pattern (repeated, transposed), an inline note or rest, or a bar check.
struct TrackItem {
    enum class Kind { Pattern, Note, BarCheck };
    Kind kind = Kind::Note;
    std::string pattern;
    int repeat = 1;
    double transpose = 0.0;
    NoteEvent note;
    int line = 0;
};

struct TrackDefinition {
    std::string name;
    std::string instrument;
    int line = 0;
    std::vector<TrackItem> items;
};

// Lays the tracks out on the beat grid into description.tracks. Fails on unknown names, bar
// checks off the bar, notes out of range and tracks that run past the loop.
void arrange(Description& description, const std::vector<PatternDefinition>& patterns,
             const std::vector<TrackDefinition>& tracks);

}  // namespace synth
