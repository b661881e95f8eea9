// The small demo scene's components: a sprite that glides to where you tap, with a sound.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace app {

class DemoGlider : public engine::Component {
public:
    MOONSHIFT_COMPONENT(DemoGlider)
    void fields(engine::FieldVisitor& v) override;
    void update() override;

    float duration = 0.6f;
    std::string sound = "tap.ogg";
};

// Shows its Arabic text joined and in right-to-left order on the text renderer beside it.
class DemoArabicText : public engine::Component {
public:
    MOONSHIFT_COMPONENT(DemoArabicText)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    std::string text;
};

void addDemoComponents(engine::ComponentRegistry& registry);

}  // namespace app
