// The render pipeline.
#include "synth/renderer.h"

#include <algorithm>
#include <cmath>

#include "synth/echo.h"
#include "synth/loop_fold.h"
#include "synth/mastering.h"
#include "synth/reverb.h"
#include "synth/schedule.h"
#include "synth/synth_error.h"
#include "synth/values.h"

namespace synth {

namespace {

// Renders a Description to a finished clip. scheduleVoices gives the notes of each instrument, and
// their end times and the effects tail set the length unless a fixed one is given. Each instrument
// is rendered into one shared stereo buffer, echoed if asked, and added to the mix and, scaled by
// its send, to the reverb input; the buffer is then cleared for the next. The reverb runs once
// over all sends, and the mastering steps follow in an order that matters.
constexpr double kSilenceBelowPeakDb = 72.0;
constexpr double kEndFadeSeconds = 0.005;
constexpr double kFixedLengthFadeSeconds = 0.02;

// A given tail wins, even 0. Otherwise the echoes of different instruments overlap, so the longest
// counts, while the reverb is fed the echoed sound and adds its tail on top: echo tails of 1.2 and
// 0.6 s with a reverb tail of 2 s give 3.2 s.
double effectsTail(const Description& description) {
    if (description.tailSeconds >= 0.0) return description.tailSeconds;
    double tail = 0.25;  // lets the release of the DC filter and the last voices settle
    bool anySend = false;
    for (const auto& instrument : description.instruments) {
        if (instrument.echo.mix > 0.0)
            tail = std::max(tail, echoTailSeconds(instrument.echo.time.seconds(description.secondsPerBeat()),
                                                  instrument.echo.feedback));
        anySend = anySend || instrument.reverbSend > 0.0;
    }
    if (anySend) tail += reverbTailSeconds(description.roomSize, description.roomDamping);
    return tail;
}

// The frames [begin, end) of a clip that an instrument's part can touch.
struct FrameRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

void addScaled(AudioClip& into, const AudioClip& from, float gain, FrameRange range) {
    for (std::size_t c = 0; c < into.channels.size(); ++c) {
        auto& target = into.channels[c];
        const auto& source = from.channels[c];
        for (std::size_t n = range.begin; n < range.end; ++n) target[n] += source[n] * gain;
    }
}

// Needs at least one voice. The range is widened by a frame or two against rounding and then
// clamped to the clip. It has to cover what the voices and the echo write, since frames outside it
// are neither mixed nor cleared.
FrameRange partRange(const Description& description, const Instrument& instrument, const std::vector<VoiceNote>& voices,
                     std::size_t frames) {
    double first = voices.front().startSeconds, last = 0.0;
    for (const auto& voice : voices) {
        first = std::min(first, voice.startSeconds);
        last = std::max(last, voice.startSeconds + voiceSeconds(instrument, voice.gateSeconds));
    }
    if (instrument.echo.mix > 0.0)
        last += echoTailSeconds(instrument.echo.time.seconds(description.secondsPerBeat()), instrument.echo.feedback);
    const auto begin = static_cast<std::size_t>(std::max(0.0, std::floor(first * kSampleRate) - 1.0));
    const auto end = static_cast<std::size_t>(std::ceil(last * kSampleRate) + 2.0);
    return {std::min(begin, frames), std::min(end, frames)};
}

}  // namespace

AudioClip render(const Description& description, RenderReport* report) {
    const auto voices = scheduleVoices(description);
    double lastSound = 0.0;
    std::size_t voiceCount = 0;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        for (const auto& voice : voices[i]) {
            lastSound =
                std::max(lastSound, voice.startSeconds + voiceSeconds(description.instruments[i], voice.gateSeconds));
            ++voiceCount;
        }
    }
    const double tail = effectsTail(description);
    double seconds = lastSound + tail;
    // With a loop of 8 s, a last voice ending at 8.5 s and a tail of 2 s, 10.5 s are rendered, and
    // foldIntoLoop is then given the loop length of 8 s.
    if (description.isLoop()) seconds = std::max(description.loopSeconds(), lastSound) + tail;
    if (description.lengthSeconds > 0.0) seconds = description.lengthSeconds;
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * kSampleRate));

    AudioClip mix = silentClip(2, frames);
    AudioClip send = silentClip(2, frames);
    bool anySend = false;
    AudioClip part = silentClip(2, frames);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        if (voices[i].empty()) continue;
        const Instrument& instrument = description.instruments[i];
        const FrameRange range = partRange(description, instrument, voices[i], frames);
        for (const auto& voice : voices[i]) renderVoice(instrument, voice, part);
        // Runs once over the whole part, before the mix and the send, so the repeats also feed the
        // reverb.
        if (instrument.echo.mix > 0.0)
            applyEcho(part, instrument.echo.time.seconds(description.secondsPerBeat()), instrument.echo.feedback,
                      instrument.echo.mix);
        const float gain = static_cast<float>(decibelsToGain(instrument.gainDb));
        addScaled(mix, part, gain, range);
        if (instrument.reverbSend > 0.0) {
            addScaled(send, part, gain * static_cast<float>(instrument.reverbSend), range);
            anySend = true;
        }
        // Only this range was touched, so clearing it leaves the part silent for the next one.
        for (auto& channel : part.channels)
            std::fill(channel.begin() + static_cast<long>(range.begin), channel.begin() + static_cast<long>(range.end),
                      0.0f);
    }
    if (anySend) addScaled(mix, reverberate(send, description.roomSize, description.roomDamping), 1.0f, {0, frames});
    // Comes before the trim, whose threshold is relative to the peak: an offset could keep the
    // silent end above it.
    removeDc(mix);

    if (description.isLoop()) {
        foldIntoLoop(mix, static_cast<std::size_t>(std::llround(description.loopSeconds() * kSampleRate)));
    } else if (description.lengthSeconds > 0.0) {
        fadeOutEnd(mix, kFixedLengthFadeSeconds);
    } else {
        trimTrailingSilence(mix, kSilenceBelowPeakDb);
        fadeOutEnd(mix, kEndFadeSeconds);
    }
    // Averaging the channels can lower the peak, so it has to happen before the peak is measured.
    if (description.channels == 1) mixToMono(mix);
    const double rawPeakDb = gainToDecibels(peakOf(mix));
    if (!normalisePeak(mix, description.peakDb))
        throw SynthError(description.fileName, 0, "the description renders to silence");

    if (report) {
        // This is the length before trimming or folding, so the returned clip can be shorter.
        report->renderedSeconds = seconds;
        report->tailSeconds = tail;
        report->voices = voiceCount;
        // A raw peak of -7 dB and a target of -1 give 6, the gain in decibels that normalising
        // added.
        report->normalisingDb = description.peakDb - rawPeakDb;
    }
    return mix;
}

}  // namespace synth
