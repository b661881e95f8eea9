// Turns the notes of every track into timed voices, instrument by instrument: tempo and swing,
// chord strums, humanised timing and velocity, pan spread, and a noise seed for each voice.
#pragma once

#include <vector>

#include "synth/description.h"
#include "synth/voice.h"

namespace synth {

// One list of voices per instrument, in the order of Description::instruments. Deterministic:
// the description's seed decides every random choice.
std::vector<std::vector<VoiceNote>> scheduleVoices(const Description& description);

// Where a beat lands once swing delays the off-beat eighths (beats in, beats out).
double swungBeat(double beat, double swing);

double midiToHertz(double midi);

}  // namespace synth
