/*
 * Turns colour values into palette colours and writes them to sprites and lines. Both setters go
 * through the same lookup and leave their target untouched when it fails. From awake until
 * destruction the component is also reachable through a static reference.
 */
#include "board/colors.h"

#include "board/line.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"

const std::vector<std::string>& colorTypeNames() {
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int value = 0; value < board::kColorCount; ++value)
            out.emplace_back(board::colorName(static_cast<colorType>(value)));
        return out;
    }();
    return names;
}

void Colors::fields(engine::FieldVisitor& v) {
    v.field("arrow", arrow);
    v.field("line", line);
    v.field("colors", colors);
}

void Colors::awake() { instance = this; }

void Colors::onDestroy() {
    // A newer palette may already have taken the slot, and it must not be cleared then.
    if (instance.get() == this) instance.reset();
}

bool Colors::colorOf(colorType c, engine::Color& out) const {
    const int value = static_cast<int>(c);
    // Both limits count: with five palette entries, value 6 fails even if it is a colour, and out
    // stays unwritten.
    if (!board::isColorValue(value) || static_cast<std::size_t>(value) >= colors.size()) return false;
    out = colors[static_cast<std::size_t>(value)];
    return true;
}

void Colors::SetColor(engine::Object& Obj, colorType ObjColor) const {
    engine::Color c;
    if (!colorOf(ObjColor, c)) return;
    if (auto* sprite = Obj.getComponent<engine::SpriteRenderer>()) sprite->color = c;
}

void Colors::SetLineColor(engine::LineRenderer& lineRenderer, colorType ObjColor) const {
    engine::Color c;
    if (!colorOf(ObjColor, c)) return;
    lineRenderer.setColor(c);
    if (auto* record = lineRenderer.object().getComponent<Line>()) record->color = c;
}
