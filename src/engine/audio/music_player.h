// The music player: one clip at a time, with play, pause, volume and the clip's length.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

class MusicPlayer : public Component {
public:
    MOONSHIFT_COMPONENT(MusicPlayer)
    void fields(FieldVisitor& v) override;
    void awake() override;
    void update() override;
    void onDestroy() override;

    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void play();   // the current clip from its start
    void pause();  // keeps the position
    void unPause();
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }  // seconds into the clip
    float clipLength() const;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    float sentVolume_ = -1;
};

}  // namespace engine
