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
    Drawn drawn() const override { return Drawn::Text; }

    std::string text;
    std::string font = "sans";  // a font name from the fonts list ("sans", "sans-bold", "arabic", ...)
    float size = 0.5f;          // line height in world units
    Color color;
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;
    int sortingOrder = 0;
    // World units, as `size`; 0 = no limit. A wider text is shrunk as a whole to this width, around
    // its anchor, so a long translation stays inside its box.
    float maxWidth = 0;
    // The font's look: a rim around the letters, this part of the line height wide (0 = none).
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
};

}  // namespace engine
