// What the game's players need from a sound backend: one music channel and one-shot effects.
// Clips are named by their file below the sound folder, e.g. "move.ogg".
#pragma once

#include <string>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual float clipLength(const std::string& clip) = 0;           // seconds; 0 when unknown
    virtual void playMusic(const std::string& clip, bool loop) = 0;  // from its start
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1
    virtual void playEffect(const std::string& clip, float volume) = 0;

    // A sound whose volume changes while it plays (a rocket's roar fading out). Voices are numbered
    // from 1; 0 means none could start. A device without such control plays the clip once, fixed.
    virtual int startVoice(const std::string& clip, float volume, bool loop) {
        (void)loop;
        playEffect(clip, volume);
        return 0;
    }
    virtual void setVoiceVolume(int voice, float volume) {
        (void)voice;
        (void)volume;
    }
    virtual void stopVoice(int voice) { (void)voice; }
};

}  // namespace engine
