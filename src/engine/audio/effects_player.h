// The effects player: overlapping one-shot clips, each at a volume scale.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

class EffectsPlayer : public Component {
public:
    MOONSHIFT_COMPONENT(EffectsPlayer)
    void fields(FieldVisitor& v) override;

    float volume = 1;
    void playOneShot(const std::string& clip, float volumeScale = 1);
};

}  // namespace engine
