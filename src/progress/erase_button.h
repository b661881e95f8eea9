// The button that erases everything the game remembers, behind a second tap that confirms it.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "ui/button.h"

namespace engine {
class TextRenderer;
}

namespace moonshift {

// The first tap arms it: the button takes its warning tint and the question shows. A second tap
// within confirmSeconds erases the whole settings store, and the map under the menu is a new
// player's at once; the confirmation says so for erasedSeconds. Unconfirmed, it disarms by itself
// after confirmSeconds, so a stray tap never erases anything. The question and the confirmation
// are the button's own children: they go wherever the button goes.
class EraseButton : public Button {
public:
    MOONSHIFT_COMPONENT(EraseButton)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // the question starts hidden
    void onTap() override;

    float confirmSeconds = 4;
    engine::Ref<engine::Object> confirmLabel;  // "Tap again to erase everything", shown while armed
    engine::Ref<engine::Object> erasedLabel;   // "All progress erased", shown after the erase
    float erasedSeconds = 3;
    engine::Color armedTint{1, 0.45f, 0.4f, 1};

    bool armed() const { return armed_; }

private:
    bool armed_ = false;
    int arming_ = 0;  // which arming (or confirmation) the running wait belongs to
    engine::Color restTint_{1, 1, 1, 1};
    void tint(engine::Color c);
    void arm();
    void disarm();
    engine::Routine disarmLater(int arming);
    engine::Routine hideErasedLater(int shown);
};

}  // namespace moonshift
