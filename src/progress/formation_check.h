// One constellation of the star map: named once every one of its levels is finished, "?" until then.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class LevelSelect;

namespace engine {
class TextRenderer;
}

class FormationCheck : public engine::Component {
public:
    MOONSHIFT_COMPONENT(FormationCheck)
    void fields(engine::FieldVisitor& v) override;

    std::vector<engine::Ref<LevelSelect>> neededLevels;
    engine::Ref<engine::TextRenderer> TextObj;
    std::string Name;
    bool unlocked = false;
    std::string GameCenterKey;

    // Counts the unfinished levels; with none left (an empty constellation too) shows the name,
    // marks it complete and reports its achievement, every time it is examined.
    void CheckFormation();
};
