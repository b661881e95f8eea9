/*
 * Appends an event to one log for each playback or volume request, stamped with the attached
 * clock's time or 0 without a clock. Enough music and voice state is kept beside the log to name
 * the clip in later events. Voice calls are tied together by the number startVoice returns, and
 * the queries copy matching events out of the log in order.
 */
#include "engine/backend/headless/recording_audio.h"

namespace engine {

void RecordingAudio::add(AudioEvent::Kind kind, const std::string& clip, float volume, int voice) {
    events_.push_back({kind, clip, volume, clock_ ? clock_->now : 0, voice});
}

float RecordingAudio::clipLength(const std::string& clip) {
    auto it = lengths.find(clip);
    return it == lengths.end() ? defaultLength : it->second;
}

void RecordingAudio::playMusic(const std::string& clip, bool) {
    music_ = clip;
    paused_ = false;
    add(AudioEvent::Kind::Music, clip, volume_);
}
void RecordingAudio::pauseMusic() {
    paused_ = true;
    add(AudioEvent::Kind::Pause, music_, volume_);
}
void RecordingAudio::resumeMusic() {
    paused_ = false;
    add(AudioEvent::Kind::Resume, music_, volume_);
}
void RecordingAudio::stopMusic() {
    // Logged before the name is cleared, so the Stop event still tells which clip ended.
    add(AudioEvent::Kind::Stop, music_, volume_);
    music_.clear();
    paused_ = false;
}
void RecordingAudio::setMusicVolume(float volume) {
    volume_ = volume;
    add(AudioEvent::Kind::Volume, music_, volume);
}
void RecordingAudio::playEffect(const std::string& clip, float volume) { add(AudioEvent::Kind::Effect, clip, volume); }

int RecordingAudio::startVoice(const std::string& clip, float volume, bool) {
    // Numbers start at 1, which leaves 0 for events that belong to no voice.
    const int voice = ++voices_;
    voiceClips_[voice] = clip;
    add(AudioEvent::Kind::Voice, clip, volume, voice);
    return voice;
}

void RecordingAudio::setVoiceVolume(int voice, float volume) {
    // A number startVoice never gave is added to the map with an empty clip name, and the event is
    // still logged.
    add(AudioEvent::Kind::VoiceVolume, voiceClips_[voice], volume, voice);
}

void RecordingAudio::stopVoice(int voice) { add(AudioEvent::Kind::VoiceStop, voiceClips_[voice], 0, voice); }

std::vector<AudioEvent> RecordingAudio::voiceEvents(int voice) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.voice == voice) out.push_back(e);
    return out;
}

std::vector<AudioEvent> RecordingAudio::effects(const std::string& clip) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.kind == AudioEvent::Kind::Effect && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

}  // namespace engine
