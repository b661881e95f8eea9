// An orthographic camera looking along +z: the view is 2 x halfHeight world units tall.
#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
public:
    MOONSHIFT_COMPONENT(Camera)
    void fields(FieldVisitor& v) override;

    float halfHeight = 8;  // the orthographic size
    Color background{0.02f, 0.03f, 0.09f, 1};

    // Set by the frame loop from the screen size in pixels.
    Vec2 screenSize{540, 960};
    float aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1; }
    float halfWidth() const { return halfHeight * aspect(); }

    Vec3 screenToWorld(Vec2 screen) const;  // at the camera's own depth
    Vec2 worldToScreen(Vec3 world) const;
    // 1 for a screen with no height (a minimised window), so no conversion divides by zero.
    float pixelsPerUnit() const { return halfHeight > 0 && screenSize.y > 0 ? screenSize.y / (2 * halfHeight) : 1; }
};

}  // namespace engine
