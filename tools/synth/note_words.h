// The words that put notes on the beat grid: "C4:1", "C4+E4+G4:2@0.6", rests "_:1/2",
// and drum-machine grids "grid 1/4 C2 x..x ..x. X...".
#pragma once

#include <vector>

#include "synth/description.h"
#include "synth/statement.h"

namespace synth {

// True when the word has the shape of a note or rest (it holds a ':').
bool looksLikeNote(const std::string& word);

// A note or rest starting at beat 0; a rest has no pitches.
NoteEvent parseNoteWord(const Statement& statement, const std::string& word);

// The rest of a "grid STEP PITCH CELLS..." statement as notes from beat 0, one cell per step:
// '.' silent, 'o' soft, 'x' normal, 'X' accented; '|' only helps the eye. Returns the grid's length.
double parseGrid(Statement& statement, std::vector<NoteEvent>& notes);

}  // namespace synth
