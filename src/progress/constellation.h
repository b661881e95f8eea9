// One constellation of the star map: named once every one of its levels is finished, "?" until then,
// in the current language.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "language/text_look.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class LevelButton;

class Constellation : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Constellation)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // follows the language: the label is shown again after every change

    std::vector<engine::Ref<LevelButton>> neededLevels;
    engine::Ref<engine::TextRenderer> label;
    std::string name;                           // in the first language
    std::vector<std::string> names;             // the name for each language index (the first is `name`)
    std::vector<std::string> hiddenNames{"?"};  // what an unfinished one shows, per language
    std::string achievementKey;
    // Counts the unfinished levels; with none left (an empty constellation too) shows the name and
    // reports its achievement, every time it is examined.
    void check();
    bool complete() const { return named_; }

private:
    void showLabel();
    bool named_ = false;
    bool lookKept_ = false;
    TextLook look_;
};

}  // namespace moonshift
