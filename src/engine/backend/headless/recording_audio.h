// A sound device that plays nothing and remembers what it was asked to play.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/time/clock.h"

namespace engine {

struct AudioEvent {
    enum class Kind { Music, Pause, Resume, Stop, Volume, Effect, Voice, VoiceVolume, VoiceStop } kind;
    std::string clip;
    float volume = 1;
    double time = 0;
    int voice = 0;  // the voice of Voice, VoiceVolume and VoiceStop
};

class RecordingAudio : public AudioDevice {
public:
    explicit RecordingAudio(const Clock* clock = nullptr) : clock_(clock) {}
    void setClock(const Clock* clock) { clock_ = clock; }

    float clipLength(const std::string& clip) override;
    void playMusic(const std::string& clip, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& clip, float volume) override;
    int startVoice(const std::string& clip, float volume, bool loop) override;
    void setVoiceVolume(int voice, float volume) override;
    void stopVoice(int voice) override;

    // Lengths that tests give; unknown clips last `defaultLength` seconds.
    std::map<std::string, float> lengths;
    float defaultLength = 60;

    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> effects(const std::string& clip = "") const;  // effects played, optionally of one clip
    std::vector<AudioEvent> voiceEvents(int voice) const;                 // a voice's start, volumes and stop
    const std::string& music() const { return music_; }                   // "" when stopped
    bool musicPaused() const { return paused_; }
    float musicVolume() const { return volume_; }
    void clear() { events_.clear(); }

private:
    void add(AudioEvent::Kind kind, const std::string& clip, float volume, int voice = 0);
    const Clock* clock_;
    std::vector<AudioEvent> events_;
    std::string music_;
    bool paused_ = false;
    float volume_ = 1;
    int voices_ = 0;
    std::map<int, std::string> voiceClips_;
};

}  // namespace engine
