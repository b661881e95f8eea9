// Plain texts for the level being played: time left, steps left, and a line when it is solved.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class LevelStatusText : public engine::Component {
public:
    MOONSHIFT_COMPONENT(LevelStatusText)
    void fields(engine::FieldVisitor& v) override;
    void update() override;

    engine::Ref<engine::TextRenderer> timeText;
    engine::Ref<engine::TextRenderer> stepsText;
    engine::Ref<engine::TextRenderer> endText;  // optional
    float spentAlpha = 0.4f;                    // a budget that is used up is shown dimmed
};

}  // namespace moonshift
