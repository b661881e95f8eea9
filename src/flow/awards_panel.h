// The awards panel of a solved level: the badges earned, then the ways on.
#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

// It slides into view, drops in the badges earned one after another, each with its sound, then slides
// in its two buttons (go on, back to the star map).
class AwardsPanel : public engine::Component {
public:
    MOONSHIFT_COMPONENT(AwardsPanel)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // remembers where the panel and its buttons stand, then reset

    engine::Ref<engine::Object> normalAward;
    engine::Ref<engine::Object> timeAward;
    engine::Ref<engine::Object> stepsAward;

private:
    engine::Vec3 orgPos{0, 0, -15};

public:
    float yPos = 0;
    engine::Ref<engine::Object> nextButton;

private:
    engine::Vec3 orgPosNextButton;

public:
    float xPosNextButton = 0;
    engine::Ref<engine::Object> starMapButton;

private:
    engine::Vec3 orgPosMenuButton;

public:
    float xPosMenuButton = 0;

    // Says why the steps award is missing when a hint helped the play (hidden otherwise); the panel
    // shows it with the badges.
    engine::Ref<engine::Object> hintNote;
    // The line that names a generated board's code, so that a player can hand the board on; hidden
    // for a designed level (an empty code).
    engine::Ref<engine::Object> boardCode;
    engine::Ref<engine::TextRenderer> boardCodeText;
    void showBoardCode(const std::string& code);

    void reset();
    void noteHint(bool shown);
    engine::Routine showAwards(bool time, bool steps);

private:
    void singleAwardShow(engine::Object& badge);
};

}  // namespace moonshift
