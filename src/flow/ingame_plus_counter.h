// The plus button of the counter pair: slides the pair out of view and back.
#pragma once

#include "engine/scene/ref.h"
#include "progress/button_class.h"

class GUICounter;

class Ingame_PlusCounter : public ButtonClass {
public:
    MOONSHIFT_COMPONENT(Ingame_PlusCounter)
    void fields(engine::FieldVisitor& v) override;
    void DoButton() override;

    engine::Ref<::GUICounter> GUICounter;
};
