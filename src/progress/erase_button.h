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
// within confirmSeconds erases the whole settings store; after that time it disarms by itself, so a
// stray tap never erases anything. The game goes on as it was until the next start.
class EraseButton : public Button {
public:
    MOONSHIFT_COMPONENT(EraseButton)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // the question starts hidden
    void onTap() override;

    float confirmSeconds = 4;
    engine::Ref<engine::Object> confirmLabel;  // "Tap again to erase everything", shown while armed
    engine::Color armedTint{1, 0.45f, 0.4f, 1};

    bool armed() const { return armed_; }

private:
    bool armed_ = false;
    int arming_ = 0;  // which arming the running wait belongs to
    engine::Color restTint_{1, 1, 1, 1};
    void tint(engine::Color c);
    void arm();
    void disarm();
    engine::Routine disarmLater(int arming);
};

}  // namespace moonshift
