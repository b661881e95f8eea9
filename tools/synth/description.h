// What a sound description says once parsed: the clip's settings, its instruments and the
// notes each track plays, already laid out on the beat grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Saw, Square, Noise };

// A length that is either in seconds or in beats of the clip's tempo.
struct Duration {
    double value = 0.0;
    bool inBeats = false;
    double seconds(double secondsPerBeat) const { return inBeats ? value * secondsPerBeat : value; }
};

// One oscillator of an instrument; an instrument sounds the sum of its layers.
struct Layer {
    Wave wave = Wave::Sine;
    double ratio = 1.0;    // frequency as a multiple of the note's
    double fixedHz = 0.0;  // when above 0, the layer ignores the note's pitch
    double cents = 0.0;    // detune
    double gainDb = 0.0;
    double decaySeconds = 0.0;  // when above 0, the layer alone fades by 60 dB over this time
    double pan = 0.0;           // -1 left .. 1 right
};

// Attack is linear; decay and release fall exponentially and reach silence exactly at their end.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.05;
};

enum class FilterType { Lowpass, Highpass, Bandpass, Lowpass1, Highpass1 };

// A cutoff in hertz, or a multiple of the note's frequency so that filters follow the pitch.
struct Cutoff {
    double value = 1000.0;
    bool relativeToNote = false;
    double hertz(double noteHz) const { return relativeToNote ? value * noteHz : value; }
};

// A filter whose cutoff glides exponentially from `from` to `to` over sweepSeconds after note-on.
struct FilterSettings {
    FilterType type = FilterType::Lowpass;
    Cutoff from;
    Cutoff to;
    double sweepSeconds = 0.0;
    double q = 0.7071;
};

// Semitone offsets from the note, gliding linearly from `from` to `to` after note-on.
struct PitchSweep {
    double fromSemitones = 0.0;
    double toSemitones = 0.0;
    double seconds = 0.0;
};

struct Vibrato {
    double rateHz = 0.0;
    double depthCents = 0.0;
    double delaySeconds = 0.0;
};

struct Tremolo {
    double rateHz = 0.0;
    double depth = 0.0;  // 0 .. 1: how far the level dips
};

// A ping-pong echo with a darkening feedback path.
struct Echo {
    Duration time;
    double feedback = 0.0;
    double mix = 0.0;
};

struct Instrument {
    std::string name;
    int line = 0;
    std::vector<Layer> layers;
    Envelope envelope;
    std::vector<FilterSettings> filters;  // applied in order
    PitchSweep pitch;
    Vibrato vibrato;
    Tremolo tremolo;
    Echo echo;
    double gainDb = 0.0;
    double pan = 0.0;
    double spread = 0.0;            // each note gets a random pan up to this far from `pan`
    double reverbSend = 0.0;        // 0 .. 1 into the shared room
    double humanizeSeconds = 0.0;   // random timing offset, up to this much either way
    double humanizeVelocity = 0.0;  // random softening, up to this fraction
    double strumSeconds = 0.0;      // delay between the notes of a chord, lowest first
};

// One note (or chord) on the beat grid; MIDI note numbers may be fractional.
struct NoteEvent {
    double beat = 0.0;
    double lengthBeats = 1.0;
    std::vector<double> pitches;
    double velocity = 1.0;
    int line = 0;
};

struct Track {
    std::string name;
    std::size_t instrument = 0;    // index into Description::instruments
    std::vector<NoteEvent> notes;  // absolute beats, in playing order
    int line = 0;
};

struct Description {
    std::string fileName;
    int channels = 1;
    double tempo = 120.0;
    int beatsPerBar = 4;
    double peakDb = -1.0;
    std::uint64_t seed = 1;
    double lengthSeconds = 0.0;  // 0: end when the sound has died away
    double loopBars = 0.0;       // above 0: a seamless loop of this many bars
    double tailSeconds = -1.0;   // below 0: worked out from the echoes and the room
    double swing = 0.0;          // off-beat eighths land this many beats late
    double roomSize = 0.7;
    double roomDamping = 0.5;
    double quality = 0.4;  // Vorbis VBR quality
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;

    double secondsPerBeat() const { return 60.0 / tempo; }
    bool isLoop() const { return loopBars > 0.0; }
    double loopBeats() const { return loopBars * beatsPerBar; }
    double loopSeconds() const { return loopBeats() * secondsPerBeat(); }
};

}  // namespace synth
