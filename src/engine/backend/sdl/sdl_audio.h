// Sound on SDL_mixer: one music stream and one-shot effects on 32 channels. Without a sound device
// it mixes into SDL's silent "dummy" device, so clip lengths and the game's timing stay the same.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/backend/sdl/clip_finder.h"
#include "engine/backend/sdl/once_log.h"
#include "engine/backend/sdl/sdl_handles.h"

namespace engine::sdl {

class SdlAudio : public AudioDevice {
public:
    // Opens the sound device (a failure is one log line, then silence).
    explicit SdlAudio(std::vector<std::string> soundFolders);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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

    bool mixing() const { return open_; }      // false: nothing is decoded at all
    bool audible() const { return audible_; }  // false: a silent device (or none)

private:
    bool openDevice();
    std::string path(const std::string& clip);  // empty (logged once) when missing
    Mix_Music* music(const std::string& clip);
    Mix_Chunk* effect(const std::string& clip);
    int freeChannel() const;         // -1 when all are busy
    int channelOf(int voice) const;  // -1 once the voice has ended and its channel went to another sound

    ClipFinder finder_;
    OnceLog problems_;
    bool open_ = false;
    bool audible_ = false;
    bool subsystem_ = false;
    std::map<std::string, MusicPtr> music_;  // null: could not be loaded
    std::map<std::string, ChunkPtr> effects_;
    std::map<std::string, float> lengths_;
    std::vector<int> channelVoice_ = std::vector<int>(32, 0);  // the voice each channel last started; 0 for a one-shot
    int voices_ = 0;
};

}  // namespace engine::sdl
