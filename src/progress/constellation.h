// One constellation of the star map: named once every one of its levels is finished, "?" until then.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class LevelButton;

class Constellation : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Constellation)
    void fields(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<LevelButton>> neededLevels;
    engine::Ref<engine::TextRenderer> label;
    std::string name;
    bool unlocked = false;
    std::string achievementKey;

    // Counts the unfinished levels; with none left (an empty constellation too) shows the name,
    // marks it complete and reports its achievement, every time it is examined.
    void check();
};

}  // namespace moonshift
