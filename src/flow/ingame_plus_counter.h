// The plus button of the counter pair: slides the pair out of view and back.
#pragma once

#include "engine/scene/ref.h"
#include "ui/button.h"

class GUICounter;

class Ingame_PlusCounter : public moonshift::Button {
public:
    MOONSHIFT_COMPONENT(Ingame_PlusCounter)
    void fields(engine::FieldVisitor& v) override;
    void onTap() override;

    engine::Ref<::GUICounter> GUICounter;
};
