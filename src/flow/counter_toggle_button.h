// The plus button of the counter pair: slides the pair out of view and back.
#pragma once

#include "engine/scene/ref.h"
#include "ui/button.h"

namespace moonshift {

class CounterPair;

class CounterToggleButton : public Button {
public:
    MOONSHIFT_COMPONENT(CounterToggleButton)
    void fields(engine::FieldVisitor& v) override;
    void onTap() override;

    engine::Ref<CounterPair> pair;
};

}  // namespace moonshift
