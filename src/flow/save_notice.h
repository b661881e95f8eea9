// The word on screen that the last change could not be saved (the browser's storage full or
// switched off): shown once when the game says so, for a few seconds, over whatever is on screen;
// the game goes on meanwhile and writes the change again at the next one.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/listeners.h"

namespace engine {
class Object;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace moonshift {

class SaveNotice : public engine::Component {
public:
    MOONSHIFT_COMPONENT(SaveNotice)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // listens to the game; the notice stays hidden until it is needed

    engine::Ref<engine::Object> notice;         // hidden (inactive) while there is nothing to say
    engine::Ref<engine::TextRenderer> text;     // its words, in the language of the moment
    engine::Ref<engine::SpriteRenderer> panel;  // behind the words, for reading over any screen
    float shownFor = 5;                         // seconds at full strength

    bool showing() const { return showing_; }

private:
    engine::Routine show();

    game::Subscription writeFailed_;
    bool showing_ = false;
};

}  // namespace moonshift
