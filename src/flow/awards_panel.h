// The awards panel of a solved level: each award named with its target and whether it was met, the
// badges earned, then the ways on.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class Level;
class TranslatedText;

// It slides into view with every award's label (solved; within the level's seconds; within its
// steps), a missed award marked as such, drops in the badges earned one after another, each with its
// sound, then slides in its buttons (go on, try again, back to the star map).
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
    engine::Ref<engine::Object> retryButton;  // the same level again, from its start

private:
    engine::Vec3 orgPosRetryButton;

public:
    float xPosRetryButton = 0;
    // Completion, time, steps: each award's name and target ({n} stands for the target).
    std::vector<engine::Ref<TranslatedText>> labels;
    // Time, steps: shown under the label of an award this play missed.
    std::vector<engine::Ref<engine::Object>> missedNotes;
    engine::Color metColour{1, 0.92f, 0.68f, 1};
    engine::Color missedColour{0.62f, 0.66f, 0.86f, 1};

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
    // The labels with the level's targets, and which awards were met.
    void showTargets(bool time, bool steps);

    // A target's seconds as the level's clock showed them when it started: whole seconds.
    static std::string secondsShown(float seconds);

private:
    void singleAwardShow(engine::Object& badge);
    Level* level() const;
};

}  // namespace moonshift
