// One drawn two-point line (a board connection or a planet line) with its colour, arrow, mark and fades.
#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace moonshift {

class Line : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Line)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    engine::Color color;                        // full colour, alpha included
    engine::Ref<engine::SpriteRenderer> arrow;  // the arrow head of a one-way connection, or null

    // The colour's mark on a connection that admits one colour only, or null. Its pictures keep
    // their own colours (a dark plate, a light mark) and fade with the line.
    engine::Ref<engine::Object> mark;
    void attachMark(engine::Object& markObject);

    void fadeOut();      // line, arrow and mark to transparent over 0.6 s
    void fadeInstant();  // transparent at once
    void show();         // full colour at once
    void fadeIn();       // line over 2 s (in-out bounce), arrow and mark over 1 s

    engine::LineRenderer* renderer() const { return lineRenderer.get(); }

private:
    void stopFades();

    struct MarkPart {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Color full;
    };

    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<MarkPart> markParts_;
    // A new fade replaces a running one, so that Show after FadeOut sticks.
    engine::TweenRef lineTween_, arrowTween_;
    std::vector<engine::TweenRef> markTweens_;
};

}  // namespace moonshift
