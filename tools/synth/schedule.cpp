// Voice scheduling.
#include "synth/schedule.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/random.h"

namespace synth {

namespace {

// Turns each pitch of each note into one timed voice, with all randomness drawn from the
// description's seed. scheduleVoices sends a note's start and end through swungBeat, converts them
// to seconds, then adds strum and random shifts. mixSeed blends a seed with an index by wrapping
// 64-bit arithmetic, so neighbouring indices give unrelated values.
std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a * 0x9E3779B97F4A7C15ull + b + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

double midiToHertz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double swungBeat(double beat, double swing) {
    if (swing <= 0.0) return beat;
    const double whole = std::floor(beat);
    const double within = beat - whole;
    const double offBeat = 0.5 + swing;
    if (within <= 0.5) return whole + within / 0.5 * offBeat;
    return whole + offBeat + (within - 0.5) / 0.5 * (1.0 - offBeat);
}

std::vector<std::vector<VoiceNote>> scheduleVoices(const Description& description) {
    std::vector<std::vector<VoiceNote>> voices(description.instruments.size());
    const double secondsPerBeat = description.secondsPerBeat();
    std::vector<engine::Random> generators;
    // One generator per instrument, shared by its tracks in order, so extra notes for one
    // instrument leave the random draws of the others unchanged.
    for (std::size_t i = 0; i < description.instruments.size(); ++i)
        generators.emplace_back(mixSeed(description.seed, i + 1));

    for (const auto& track : description.tracks) {
        const Instrument& instrument = description.instruments[track.instrument];
        engine::Random& random = generators[track.instrument];
        auto& list = voices[track.instrument];
        for (const auto& note : track.notes) {
            const double start = swungBeat(note.beat, description.swing) * secondsPerBeat;
            const double end = swungBeat(note.beat + note.lengthBeats, description.swing) * secondsPerBeat;
            std::vector<double> pitches = note.pitches;
            // Strumming runs from the lowest pitch up: with 0.02 s of strum the third pitch starts
            // 0.04 s late.
            std::sort(pitches.begin(), pitches.end());
            for (std::size_t p = 0; p < pitches.size(); ++p) {
                VoiceNote voice;
                voice.frequency = midiToHertz(pitches[p]);
                const double strum = instrument.strumSeconds * static_cast<double>(p);
                double offset = strum;
                if (instrument.humanizeSeconds > 0.0)
                    offset += random.range(static_cast<float>(-instrument.humanizeSeconds),
                                           static_cast<float>(instrument.humanizeSeconds));
                voice.startSeconds = std::max(0.0, start + offset);
                // Taking the strum off the gate lets strummed chord notes end together; the floor
                // keeps at least 1 ms.
                voice.gateSeconds = std::max(0.001, end - start - strum);
                voice.velocity = note.velocity;
                if (instrument.humanizeVelocity > 0.0)
                    voice.velocity *= 1.0 - instrument.humanizeVelocity * random.value();
                double pan = instrument.pan;
                if (instrument.spread > 0.0) pan += instrument.spread * random.range(-1.0f, 1.0f);
                voice.pan = std::clamp(pan, -1.0, 1.0);
                // list.size() is this voice's index, so the seed must be computed before the push.
                voice.noiseSeed = mixSeed(description.seed, (track.instrument + 1) * 1000003ull + list.size());
                list.push_back(voice);
            }
        }
    }
    return voices;
}

}  // namespace synth
