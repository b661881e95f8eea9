// One note, sample by sample. Pitch, cutoffs and sweeps change per block of 32 samples, which is
// far finer than the ear can follow and keeps the costly exponentials out of the inner loop.
#include "synth/voice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/random.h"
#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/oscillator.h"
#include "synth/values.h"

namespace synth {

namespace {

// Synthesises one scheduled note and adds it to a clip that other voices may already have written
// to. For each block, renderVoice works out the pitch factor and any moving cutoffs, sums the
// layers into a scratch buffer, filters it, then applies envelope, tremolo, velocity and pan while
// mixing into the clip. LayerState, the filters, the noise source and the envelope all carry state
// from one block to the next, so blocks must run in order and without gaps.
constexpr double kPi = 3.14159265358979323846;
// The natural logarithm of 1000: exp(-kSixtyDecibels) is 0.001, which is -60 dB in amplitude.
constexpr double kSixtyDecibels = 6.907755278982137;
constexpr int kBlock = 32;
constexpr double kVibratoFadeIn = 0.25;

// Running state of one layer. phase and amplitude are written back after a block so the next one
// continues without a click; a decayStep of 1 means the level holds.
struct LayerState {
    Wave wave = Wave::Sine;
    double increment = 0.0;  // cycles per sample before pitch modulation
    double phase = 0.0;
    double amplitude = 1.0;
    double decayStep = 1.0;
    float left = 1.0f, right = 1.0f;
};

// Equal-power pan, scaled so that the centre keeps the full level in both channels.
void panGains(double pan, float& left, float& right) {
    // Maps pan -1..1 to an angle of 0..pi/2. At the centre both gains are sqrt(2) * 0.7071 = 1;
    // hard left gives about 1.414 and 0.
    const double angle = (pan + 1.0) * kPi / 4.0;
    left = static_cast<float>(std::sqrt(2.0) * std::cos(angle));
    right = static_cast<float>(std::sqrt(2.0) * std::sin(angle));
}

double semitoneOffset(const Instrument& instrument, double t) {
    double semitones = 0.0;
    const PitchSweep& sweep = instrument.pitch;
    if (sweep.seconds > 0.0) {
        // Clamping holds the final pitch once the sweep is over. From 12 to 0 semitones in 0.1 s,
        // the offset at 0.05 s is 6.
        const double progress = std::min(1.0, t / sweep.seconds);
        semitones += sweep.fromSemitones + (sweep.toSemitones - sweep.fromSemitones) * progress;
    }
    const Vibrato& vibrato = instrument.vibrato;
    if (vibrato.depthCents > 0.0 && t > vibrato.delaySeconds) {
        const double since = t - vibrato.delaySeconds;
        // Depth grows from zero over the first 0.25 s after the delay, and the sine starts at zero
        // too, so the pitch does not jump. At 50 cents, 0.125 s in, the depth is 25 cents.
        const double depth = vibrato.depthCents * std::min(1.0, since / kVibratoFadeIn);
        semitones += depth / 100.0 * std::sin(2.0 * kPi * vibrato.rateHz * since);
    }
    return semitones;
}

double cutoffAt(const FilterSettings& settings, double noteHz, double t) {
    const double from = settings.from.hertz(noteHz);
    const double to = settings.to.hertz(noteHz);
    if (settings.sweepSeconds <= 0.0 || from == to) return from;
    const double progress = std::min(1.0, t / settings.sweepSeconds);
    // The sweep is geometric, covering equal musical intervals in equal times: from 200 to 3200
    // Hz, the halfway point is 200 * 16^0.5 = 800 Hz.
    return from * std::pow(to / from, progress);
}

// Adds `count` samples of one layer into the block. The wave is chosen once per block so the
// compiler can keep each loop tight.
template <Wave W>
void addWave(LayerState& layer, double increment, bool stereo, float* left, float* right, int count) {
    double phase = layer.phase;
    double amplitude = layer.amplitude;
    for (int i = 0; i < count; ++i) {
        const float value = waveAt(W, phase, increment) * static_cast<float>(amplitude);
        phase = wrapPhase(phase + increment);
        amplitude *= layer.decayStep;
        left[i] += value * layer.left;
        // For a mono voice the right buffer has not been cleared, so it must not be added to here;
        // renderVoice fills it by copying the left one.
        if (stereo) right[i] += value * layer.right;
    }
    layer.phase = phase;
    layer.amplitude = amplitude;
}

void addNoise(LayerState& layer, NoiseSource& noise, bool stereo, float* left, float* right, int count) {
    double amplitude = layer.amplitude;
    for (int i = 0; i < count; ++i) {
        const float value = noise.next() * static_cast<float>(amplitude);
        amplitude *= layer.decayStep;
        left[i] += value * layer.left;
        if (stereo) right[i] += value * layer.right;
    }
    layer.amplitude = amplitude;
}

void addLayer(LayerState& layer, double pitchFactor, NoiseSource& noise, bool stereo, float* left, float* right,
              int count) {
    // decayStep never exceeds 1, so a layer below this level cannot come back. A skipped noise
    // layer also stops drawing from the shared noise source.
    if (layer.amplitude < 1e-5) return;  // a partial that has died away (-100 dB)
    if (layer.wave == Wave::Noise) {
        addNoise(layer, noise, stereo, left, right, count);
        return;
    }
    const double increment = layer.increment * pitchFactor;
    // The increment is in cycles per sample, and 0.5 is the highest frequency samples can
    // represent. At 44100 Hz the limit is about 21609 Hz.
    if (increment >= 0.49) {  // above what the clip can hold: silent, but it keeps its place
        // Advances by the whole block at once. fmod drops the full cycles first, so the phase is
        // right if a pitch sweep brings the layer back into range.
        layer.phase = wrapPhase(layer.phase + std::fmod(increment * count, 1.0));
        return;
    }
    switch (layer.wave) {
        case Wave::Sine: addWave<Wave::Sine>(layer, increment, stereo, left, right, count); break;
        case Wave::Triangle: addWave<Wave::Triangle>(layer, increment, stereo, left, right, count); break;
        case Wave::Saw: addWave<Wave::Saw>(layer, increment, stereo, left, right, count); break;
        case Wave::Square: addWave<Wave::Square>(layer, increment, stereo, left, right, count); break;
        case Wave::Noise: break;
    }
}

}  // namespace

double voiceSeconds(const Instrument& instrument, double gateSeconds) {
    return EnvelopeGenerator::soundingSeconds(instrument.envelope, gateSeconds);
}

// The caller must have set the clip's size and sample rate beforehand: nothing is resized, a voice
// starting past the end is skipped, and one running over the end is cut there. Start times must
// not be negative, which scheduleVoices ensures, because startFrame is used as a pointer offset.
void renderVoice(const Instrument& instrument, const VoiceNote& note, AudioClip& out) {
    const double rate = out.sampleRate;
    const long startFrame = std::lround(note.startSeconds * rate);
    const long clipFrames = static_cast<long>(out.frames());
    if (startFrame >= clipFrames || out.channels.size() < 2) return;
    const long frames = std::min(static_cast<long>(std::ceil(voiceSeconds(instrument, note.gateSeconds) * rate)),
                                 clipFrames - startFrame);

    std::vector<LayerState> layers;
    // While every layer is centred, one filter chain serves both sides, which halves the filter
    // work. A single panned layer makes the left and right signals differ, so each side then needs
    // its own filters.
    bool stereoLayers = false;
    for (const auto& layer : instrument.layers) {
        LayerState state;
        state.wave = layer.wave;
        // A fixed frequency ignores the note's pitch, though the pitch sweep and vibrato still act
        // on it through pitchFactor.
        const double hertz = layer.fixedHz > 0.0 ? layer.fixedHz : note.frequency * layer.ratio;
        state.increment = hertz * std::pow(2.0, layer.cents / 1200.0) / rate;
        state.amplitude = decibelsToGain(layer.gainDb);
        // Multiplying by this step once per sample for decaySeconds * rate samples leaves 0.001 of
        // the starting level.
        if (layer.decaySeconds > 0.0) state.decayStep = std::exp(-kSixtyDecibels / (layer.decaySeconds * rate));
        panGains(layer.pan, state.left, state.right);
        if (layer.pan != 0.0) stereoLayers = true;
        layers.push_back(state);
    }

    std::vector<Filter> leftFilters, rightFilters;
    for (const auto& settings : instrument.filters) {
        // Filters are added in the order of instrument.filters, because the block loop uses one
        // index for both the settings and the filter.
        leftFilters.emplace_back(settings.type, settings.q, rate);
        if (stereoLayers) rightFilters.emplace_back(settings.type, settings.q, rate);
    }

    // All noise layers of the voice draw from this one source in turn, so their order affects the
    // result; the same seed gives the same noise.
    NoiseSource noise(engine::Random(note.noiseSeed).next());
    EnvelopeGenerator envelope(instrument.envelope, note.gateSeconds, rate);
    float panLeft = 1.0f, panRight = 1.0f;
    panGains(note.pan, panLeft, panRight);
    const float velocity = static_cast<float>(note.velocity);
    const Tremolo& tremolo = instrument.tremolo;
    // The tremolo starts at full level: a cosine from its top, read from the sine table a quarter on.
    double tremoloPhase = 0.25;
    const double tremoloStep = std::min(0.49, tremolo.rateHz / rate);
    float* left = out.channels[0].data() + startFrame;
    float* right = out.channels[1].data() + startFrame;

    float blockLeft[kBlock], blockRight[kBlock], levels[kBlock];
    for (long blockStart = 0; blockStart < frames; blockStart += kBlock) {
        const double t = static_cast<double>(blockStart) / rate;
        const double pitchFactor = std::pow(2.0, semitoneOffset(instrument, t) / 12.0);
        for (std::size_t f = 0; f < leftFilters.size(); ++f) {
            const FilterSettings& settings = instrument.filters[f];
            // The extra block of margin lets a block starting just after the sweep set the exact
            // final cutoff. A 0.01 s sweep at 44100 Hz ends at sample 441, and the block at 448
            // still updates, with progress clamped to 1.
            const bool sweeping = settings.sweepSeconds > 0.0 && t <= settings.sweepSeconds + kBlock / rate;
            if (blockStart > 0 && !sweeping) continue;  // a steady cutoff is set once
            const double cutoff = cutoffAt(settings, note.frequency, t);
            leftFilters[f].setCutoff(cutoff);
            if (stereoLayers) rightFilters[f].setCutoff(cutoff);
        }
        // The last block may be shorter than 32 samples, which keeps the writes inside the clip.
        const int count = static_cast<int>(std::min<long>(kBlock, frames - blockStart));
        std::fill_n(blockLeft, count, 0.0f);
        if (stereoLayers) std::fill_n(blockRight, count, 0.0f);
        for (auto& layer : layers) addLayer(layer, pitchFactor, noise, stereoLayers, blockLeft, blockRight, count);

        for (auto& filter : leftFilters) filter.processBlock(blockLeft, count);
        if (stereoLayers) {
            for (auto& filter : rightFilters) filter.processBlock(blockRight, count);
        } else {
            std::copy_n(blockLeft, count, blockRight);
        }

        // The return value says how many samples the envelope still covers; only those are shaped
        // and mixed.
        const int sounding = envelope.fill(levels, count);
        if (tremolo.depth > 0.0) {
            for (int i = 0; i < sounding; ++i) {
                // Swings the level between 1 and 1 - depth: with depth 0.4, a sine of 1 gives 1
                // and a sine of -1 gives 0.6.
                levels[i] *= static_cast<float>(1.0 - tremolo.depth * 0.5 * (1.0 - sineAt(tremoloPhase)));
                tremoloPhase = wrapPhase(tremoloPhase + tremoloStep);
            }
        }
        float* blockOutLeft = left + blockStart;
        float* blockOutRight = right + blockStart;
        const float gainLeft = velocity * panLeft, gainRight = velocity * panRight;
        for (int i = 0; i < sounding; ++i) {
            // Added, not assigned, so overlapping voices sum in the clip.
            blockOutLeft[i] += blockLeft[i] * levels[i] * gainLeft;
            blockOutRight[i] += blockRight[i] * levels[i] * gainRight;
        }
        // Tested after mixing, because the block in which the envelope ends can still hold
        // sounding samples.
        if (envelope.finished()) return;
    }
}

}  // namespace synth
