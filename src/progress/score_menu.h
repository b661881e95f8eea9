// The random mode's summary, shown beside its button when the player leaves a series: the series'
// score, the best of every series, and whether this one set a new best. It fades in, stays a while
// and fades out. Its words are its own, in every language, as the constellations' names are.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "language/text_look.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace game {
struct RandomRun;
}

namespace moonshift {

class ScoreMenu : public engine::Component {
public:
    MOONSHIFT_COMPONENT(ScoreMenu)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // hidden until a series ends; follows the language

    engine::Ref<engine::TextRenderer> best;
    engine::Ref<engine::TextRenderer> current;
    std::vector<engine::Ref<engine::SpriteRenderer>> buttons;     // the panel's pictures
    std::vector<engine::Ref<engine::TextRenderer>> furtherTexts;  // the title, the new best
    // Per language; {n} stands for the number.
    std::vector<std::string> bestTexts{"Best {n}"};
    std::vector<std::string> currentTexts{"Score {n}"};
    std::vector<std::string> titleTexts;    // for furtherTexts[0]
    std::vector<std::string> newBestTexts;  // for furtherTexts[1], shown when the series beat every one before
    float showSeconds = 6;

    // Sets every picture of `buttons` and every text (best, current and `furtherTexts`) to the colour,
    // alpha included.
    void changeColors(engine::Color c);
    // The series just left, and the best of all (the store's, with this series counted).
    void show(const game::RandomRun& run, int bestScore);
    bool shown() const { return object().activeSelf(); }

private:
    void showWords();
    engine::Routine stayThenFade(int showing);
    void fadeTo(float alpha, float seconds);
    int showing_ = 0;
    float alpha_ = 0;
    engine::Color colour_{1, 1, 1, 1};
    std::string score_ = "0", bestScore_ = "0";
    std::vector<TextLook> looks_;  // best, current, then each of `furtherTexts`, as the scene laid them out
};

}  // namespace moonshift
