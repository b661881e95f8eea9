// Draws one picture (an SVG from the art folder) at its object, tinted, at a size in world units.
#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    MOONSHIFT_COMPONENT(SpriteRenderer)
    void fields(FieldVisitor& v) override;
    Drawn drawn() const override { return Drawn::Sprite; }

    std::string picture;     // path below the art folder, e.g. "robot-blue.svg"
    Color color;             // multiplies the picture
    Vec2 size{1, 1};         // world units before the object's scale
    Vec2 pivot{0.5f, 0.5f};  // 0,0 = bottom left of the picture
    int sortingOrder = 0;    // among equal depths, higher draws later
    bool flipX = false;
};

}  // namespace engine
