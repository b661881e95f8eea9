// A short note of the level's screen, typed out at the player's typing speed, held a moment and
// faded away: what a hint has to say when it has no move to show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "language/text_look.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

class TypedNote : public engine::Component {
public:
    MOONSHIFT_COMPONENT(TypedNote)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // finds its text, hidden until said

    // One string per language for each note.
    std::vector<std::string> texts;           // there is no solution from here
    std::vector<std::string> pastLimitTexts;  // the search gave up before it found one
    float holdSeconds = 2.5f;                 // whole on screen before it fades
    float fadeSeconds = 0.5f;

    // Types the note (a right-to-left one stands whole at once, as typed texts do), holds it, fades
    // it; saying it again starts over.
    void say(bool pastLimit);
    bool showing() const;
    const std::string& whole() const { return whole_; }

private:
    engine::Routine typeOut(std::uint64_t saying);

    engine::Ref<engine::TextRenderer> text_;
    TextLook look_;
    std::string whole_;
    std::uint64_t saying_ = 0;  // each say() takes a new number; an older typing stops
};

}  // namespace moonshift
