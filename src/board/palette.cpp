/*
 * Looks up colours and mark names by ColorType value and paints sprites and lines with them. The
 * colour lookups return false when the palette has no entry, and the painting methods then leave
 * their target as it was. The readable variants start from the plain palette colour and adjust it
 * to a background. awake registers the palette as a scene service, through which other components
 * can reach it.
 */
#include "board/palette.h"

#include "board/colors_contrast.h"
#include "board/line.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace moonshift {

const std::vector<std::string>& colorTypeNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid. A
    // name's index is its ColorType value.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        out.reserve(board::kColorCount);
        for (int value = 0; value < board::kColorCount; ++value)
            out.emplace_back(board::colorName(static_cast<ColorType>(value)));
        return out;
    }();
    return names;
}

void Palette::fields(engine::FieldVisitor& v) {
    v.field("arrow", arrow);
    v.field("line", line);
    v.field("colors", colors);
    v.field("sky", sky);
    v.field("marks", marks);
    v.field("lineMark", lineMark);
}

void Palette::awake() { scene().services().provide<Palette>(*this); }

bool Palette::colorOf(ColorType c, engine::Color& out) const {
    const int value = static_cast<int>(c);
    // Both tests are needed because `colors` may be shorter than the enum: with five entries,
    // White (5) is a valid colour but has none here. `out` is not touched on failure.
    if (!board::isColorValue(value) || static_cast<std::size_t>(value) >= colors.size()) return false;
    out = colors[static_cast<std::size_t>(value)];
    return true;
}

bool Palette::readableColorOf(ColorType c, engine::Color& out) const {
    engine::Color full;
    if (!colorOf(c, full)) return false;
    out = colors::readableOnSky(full, sky);
    return true;
}

bool Palette::markColorOf(ColorType c, const engine::Color& plate, engine::Color& out) const {
    engine::Color full;
    if (!colorOf(c, full)) return false;
    // The plate takes the place of the sky as a list of one background, with the contrast meant
    // for marks.
    out = colors::readableOnSky(full, {plate}, colors::kMarkContrast);
    return true;
}

std::string Palette::markOf(ColorType c) const {
    const int value = static_cast<int>(c);
    if (!board::isColorValue(value) || static_cast<std::size_t>(value) >= marks.size()) return {};
    return marks[static_cast<std::size_t>(value)];
}

namespace {
void paintSprite(engine::Object& o, const engine::Color& c) {
    if (auto* sprite = o.getComponent<engine::SpriteRenderer>()) sprite->color = c;
}

void paintLine(engine::LineRenderer& lineRenderer, const engine::Color& c) {
    lineRenderer.setColor(c);
    // The Line record holds a colour of its own, so it is set along with the renderer's. A line
    // without a record just has its renderer painted.
    if (auto* record = lineRenderer.object().getComponent<Line>()) record->color = c;
}
}  // namespace

void Palette::setColor(engine::Object& obj, ColorType objColor) const {
    engine::Color c;
    if (colorOf(objColor, c)) paintSprite(obj, c);
}

void Palette::setReadableColor(engine::Object& obj, ColorType objColor) const {
    engine::Color c;
    if (readableColorOf(objColor, c)) paintSprite(obj, c);
}

void Palette::setReadableLineColor(engine::LineRenderer& lineRenderer, ColorType objColor) const {
    engine::Color c;
    if (readableColorOf(objColor, c)) paintLine(lineRenderer, c);
}

}  // namespace moonshift
