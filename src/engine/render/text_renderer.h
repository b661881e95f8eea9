// Draws a text (UTF-8, already shaped for right-to-left scripts) in a font at a size.
#pragma once

#include <string>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
// Which point of the text block stands at the object's position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextRenderer : public Component {
public:
    MOONSHIFT_COMPONENT(TextRenderer)
    void fields(FieldVisitor& v) override;

    std::string text;
    std::string font = "sans";  // a font name from the fonts list ("sans", "sans-bold", "arabic", ...)
    float size = 0.5f;          // line height in world units
    Color color;
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    int sortingOrder = 0;
    float maxWidth = 0;      // world units; a wider text is drawn scaled down to this width (0: no limit)
    float outlineWidth = 0;  // a part of the line height; 0 draws no outline
    Color outlineColor{0, 0, 0, 1};
};

}  // namespace engine
