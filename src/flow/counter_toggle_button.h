// The plus button of the counter pair: slides the pair out of view and back.
#pragma once

#include "engine/scene/ref.h"
#include "ui/button.h"

class CounterPair;

class CounterToggleButton : public moonshift::Button {
public:
    MOONSHIFT_COMPONENT(CounterToggleButton)
    void fields(engine::FieldVisitor& v) override;
    void onTap() override;

    engine::Ref<CounterPair> pair;
};
