// The palette: paints bases, pieces, arrows and lines in the colour of a colorType value.
#pragma once

#include <string>
#include <vector>

#include "board/rules/color_type.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"

namespace engine {
class LineRenderer;
}

// The game's shared colour type (NONE, Blue, Red, ...), as the rules define it.
using colorType = board::colorType;

// The names scene data uses for colorType values, in value order.
const std::vector<std::string>& colorTypeNames();

class Colors : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Colors)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void onDestroy() override;

    static inline engine::Ref<Colors> instance;

    engine::TemplateRef arrow;         // the arrow head of one-way connections
    engine::TemplateRef line;          // the drawn connection line, carrying a Line
    std::vector<engine::Color> colors;  // indexed by colorType value

    // Paints the object's sprite; a value outside 0..7 (or without a palette entry) changes nothing.
    void SetColor(engine::Object& Obj, colorType ObjColor) const;
    // Both ends of the line and the colour of its Line record; out of range changes nothing.
    void SetLineColor(engine::LineRenderer& line, colorType ObjColor) const;

    // The palette colour of a value, if it has one.
    bool colorOf(colorType c, engine::Color& out) const;
};
