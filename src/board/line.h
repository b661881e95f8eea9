// One drawn two-point line (a board connection or a planet line) with its colour, arrow and fades.
#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

class Line : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Line)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    engine::Color color;                    // full colour, alpha included
    engine::Ref<engine::SpriteRenderer> arrow;  // the arrow head of a one-way connection, or null

    void FadeOut();      // line and arrow to transparent over 0.6 s
    void FadeInstant();  // transparent at once
    void Show();         // full colour at once
    void FadeIn();       // line over 2 s (in-out bounce), arrow over 1 s

    engine::LineRenderer* renderer() const { return lineRenderer.get(); }

private:
    void stopFades();

    engine::Ref<engine::LineRenderer> lineRenderer;
    // A new fade replaces a running one, so that Show after FadeOut sticks.
    engine::TweenRef lineTween_, arrowTween_;
};
