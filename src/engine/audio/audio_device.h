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
};

}  // namespace engine
