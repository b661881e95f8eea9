// One constellation of the star map: named once every one of its levels is finished; until then its
// hidden name, which may tell how many of its levels are finished ("? 2/7"), in the current language.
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
    std::string name;                // in the first language
    std::vector<std::string> names;  // the name for each language index (the first is `name`)
    // What an unfinished one shows, per language; {n} stands for its levels finished of all, "2/7".
    std::vector<std::string> hiddenNames{"?"};
    std::string achievementKey;
    // Counts the unfinished levels; with none left (an empty constellation too) shows the name and
    // reports its achievement, every time it is examined.
    void check();
    bool complete() const { return named_; }

private:
    void showLabel();
    bool named_ = false;
    int finished_ = 0, needed_ = 0;
    bool lookKept_ = false;
    TextLook look_;
};

}  // namespace moonshift
