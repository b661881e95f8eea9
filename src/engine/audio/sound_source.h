// A sound of an object whose volume can change while it plays, e.g. the roar of a rocket's flame.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

class SoundSource : public Component {
public:
    MOONSHIFT_COMPONENT(SoundSource)
    void fields(FieldVisitor& v) override;
    void start() override;  // plays at once with playOnStart: an object switched on later sounds then
    void update() override;
    void onDestroy() override;

    std::string clip;
    float volume = 1;  // follows into the playing sound every frame
    bool loop = false;
    bool playOnStart = true;

    void play();  // from the start; the sound before it stops
    void stop();
    bool playing() const { return voice_ != 0; }

private:
    int voice_ = 0;
    float sentVolume_ = -1;
};

}  // namespace engine
