// Sound in the browser: the page plays the clips through WebAudio; clip lengths come from the files.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine::web {

class WebAudio : public AudioDevice {
public:
    explicit WebAudio(std::vector<std::string> soundDirs) : soundDirs_(std::move(soundDirs)) {}

    float clipLength(const std::string& clip) override;
    void playMusic(const std::string& clip, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    void playEffect(const std::string& clip, float volume) override;

private:
    // The clip's path inside the packed files, or "" (logged once) when no folder has it.
    std::string path(const std::string& clip);

    std::vector<std::string> soundDirs_;
    std::map<std::string, std::string> paths_;
    std::map<std::string, float> lengths_;
};

}  // namespace engine::web
