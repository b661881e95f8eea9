// One typed text of a tutorial: its words in every language, typed out with key clicks, the objects
// that come and go with it, and whether it lets the player play.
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

class TextSequence : public engine::Component {
public:
    MOONSHIFT_COMPONENT(TextSequence)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // remembers where and how the text stands in the scene

    // The seconds between two typed characters at the normal typing speed; the player's setting
    // (game::Settings) slows it, speeds it or shows the whole text at once.
    static constexpr float kTypingStep = 0.03f;
    // Where a right-to-left text's upper right corner stands (local x).
    static constexpr float kRightToLeftX = 2.75f;
    // The marker that stands for a line break in the texts.
    static constexpr const char* kLineBreak = "___";

    engine::Ref<engine::TextRenderer> text;
    std::vector<engine::Ref<engine::Object>> objects;  // shown with the text: sprites fade, others switch
    float delay = 0;                                   // from the start of typing to the objects
    bool finished = false;                             // the whole text stands

private:
    int lang = 0;  // the language of the last typing

public:
    bool allowPlay = false;  // typing lets play begin on the level
    float allowDelay = 0.5f;
    std::vector<std::string> texts;  // one per language; the first stands in for a missing one
    bool doNextSeq = false;          // the level's tutorial goes on by itself
    float doNextSeqDelay = 3;        // after the start of typing

    // Shows the step: after `delayEnable` it types in the current language and shows its objects.
    engine::Routine enable(float delayEnable);
    // Hides the objects and fades the text out; typing under way runs on unseen.
    void disable();
    // The player has gone on past this step: hidden as by disable, and a showing still waiting for
    // its delay never comes.
    void dismiss();
    // The whole text at once; the typing stops.
    void doFinish();

    // The step's text in `language` (the first for a missing one), line breaks in place.
    std::string textFor(int language) const;
    int language() const { return lang; }

private:
    engine::Routine writeText(int language);
    engine::Routine showObjects();
    void hideObjects();
    void fadeText(float alpha);
    void typingClick();
    Level* level() const;
    void startPlay(float delay);

    // How the text stood in the scene: a right-to-left text moves and turns, the next is laid out
    // from here again.
    engine::Vec3 restPosition_;
    int restAnchor_ = 0;
    std::string restFont_;
    float restSize_ = 0;
    bool rested_ = false;
    // The moment this showing last asked play to begin, so that a finish asks again only for an
    // earlier moment.
    double playAt_ = -1;
    // Counts the showings and dismissals, so that a showing still waiting for its delay knows it was
    // dismissed meanwhile.
    int showing_ = 0;
};

}  // namespace moonshift
