// The palette: paints spots, robots, arrows and lines in the colour of a ColorType value.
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

namespace moonshift {

// The game's shared colour type (NONE, Blue, Red, ...), as the rules define it.
using ColorType = board::ColorType;

// The names scene data uses for ColorType values, in value order.
const std::vector<std::string>& colorTypeNames();

class Palette : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Palette)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    engine::TemplateRef arrow;          // the arrow head of one-way connections
    engine::TemplateRef line;           // the drawn connection line, carrying a Line
    std::vector<engine::Color> colors;  // indexed by ColorType value
    // The night sky behind the board: its plain colour first, then its lightest patches.
    std::vector<engine::Color> sky;
    // The mark picture of each colour (by ColorType value), so colours can be told apart by shape.
    std::vector<std::string> marks;
    // A colour's mark on a dark plate, shown on connections open to one colour only.
    engine::TemplateRef lineMark;

    // Paints the object's sprite; a value outside 0..7 (or without a palette entry) changes nothing.
    void setColor(engine::Object& obj, ColorType objColor) const;

    // The palette colour of a value, if it has one.
    bool colorOf(ColorType c, engine::Color& out) const;
    // The palette colour lifted just enough to read against the sky (colors::readableOnSky):
    // what lines, arrows, the empty home and the counters are painted with.
    bool readableColorOf(ColorType c, engine::Color& out) const;
    // The palette colour lifted just enough that a mark in it reads on a plate of this colour.
    bool markColorOf(ColorType c, const engine::Color& plate, engine::Color& out) const;
    // SetColor with the readable colour; for a line both its ends and the colour of its Line
    // record. Out of range changes nothing.
    void setReadableColor(engine::Object& obj, ColorType objColor) const;
    void setReadableLineColor(engine::LineRenderer& line, ColorType objColor) const;
    // The mark picture of a colour; empty when the palette has none for it.
    std::string markOf(ColorType c) const;
};

}  // namespace moonshift
