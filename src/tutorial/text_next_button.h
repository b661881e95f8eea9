// The tutorials' next button: on the intro it drives the intro's parts, in a level the level's texts.
#pragma once

#include "engine/scene/ref.h"
#include "ui/button.h"

namespace moonshift {

class TutorialIntro;

class TextNextButton : public Button {
public:
    MOONSHIFT_COMPONENT(TextNextButton)
    void fields(engine::FieldVisitor& v) override;
    void onTap() override;

    engine::Ref<TutorialIntro> intro;  // set on the intro; empty inside a level
    bool oneUse = false;               // acts on its first tap only

    int taps() const { return i; }

private:
    int i = 0;  // taps acted on
};

}  // namespace moonshift
