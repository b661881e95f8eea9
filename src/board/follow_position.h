// Keeps its object where another one stands: for a picture that belongs to one owner (a level's
// planet) but stands where the layout of the screen places it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace moonshift {

class FollowPosition : public engine::Component {
public:
    MOONSHIFT_COMPONENT(FollowPosition)
    void fields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

    engine::Ref<engine::Object> target;  // once gone, the object stays where it is
};

}  // namespace moonshift
