// The look a language gives its texts on top of its font: a size that evens out how large the script
// looks, and an outline around the letters.
#pragma once

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace moonshift {

class FontMaterial : public engine::Component {
public:
    MOONSHIFT_COMPONENT(FontMaterial)
    void fields(engine::FieldVisitor& v) override;

    float sizeScale = 1;     // times the size the text has in the scene
    float outlineWidth = 0;  // a part of the line height; 0 draws none
    engine::Color outlineColor{0, 0, 0, 1};
};

}  // namespace moonshift
