// Draws a straight two-point line with a width and start/end colours.
#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class LineRenderer : public Component {
public:
    MOONSHIFT_COMPONENT(LineRenderer)
    void fields(FieldVisitor& v) override;
    Drawn drawn() const override { return Drawn::Line; }

    Vec3 points[2];
    bool useWorldSpace = true;  // otherwise the points are local to the object
    float width = 0.1f;         // world units
    Color startColor;
    Color endColor;
    int sortingOrder = 0;

    Vec3 worldPoint(int i) const;
    void setColor(const Color& c) { startColor = endColor = c; }
};

}  // namespace engine
