// A decoration beside a spot: a group of animated parts that comes to life while its robot is home.
#pragma once

#include <vector>

#include "board/palette.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace moonshift {

class Motion;

class Decoration : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Decoration)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // names the object and collects its parts

    ColorType color = ColorType::NONE;
    std::vector<engine::Ref<Motion>> objects;
    bool doAnimate = false;

    // Starts the parts one after another, 0.1 to 0.6 s apart (run as a routine of the level).
    engine::Routine animate();
    // Lets every part finish its cycle and rest.
    void stop();
};

}  // namespace moonshift
