// The score panel of the random mode: the best and the current score, its buttons and captions.
#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

class ScoreMenu : public engine::Component {
public:
    MOONSHIFT_COMPONENT(ScoreMenu)
    void fields(engine::FieldVisitor& v) override;

    engine::Ref<engine::TextRenderer> Best;
    engine::Ref<engine::TextRenderer> Current;
    std::vector<engine::Ref<engine::SpriteRenderer>> Buttons;
    std::vector<engine::Ref<engine::TextRenderer>> Texts;

    void ChangeColors(engine::Color c);
};
