/*
 * Gives a spot its look and answers questions about its place in play. The first marks appear in
 * awake(), and a routine begun in start() repaints 0.1 s later. Painting goes through repaint(),
 * which stores the paint colour before showMark() derives the badge mark's tint from it. Questions
 * about robots go to the level given to joinLevel().
 */
#include "board/spot.h"

#include "board/level.h"
#include "board/robot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace moonshift {

void Spot::fields(engine::FieldVisitor& v) {
    v.field("color", color, colorTypeNames());
    v.field("connectionsToBases", linesTo);
    v.field("basesColor", lineColors, colorTypeNames());
    v.field("index", index);
    v.field("mark", mark);
    v.field("badge", badge);
    v.field("badgeMark", badgeMark);
}

void Spot::awake() {
    rename();
    paintColor_ = color;
    showMark();
}

void Spot::start() { scene().startRoutine(object(), paintWhenStarted()); }

engine::Routine Spot::paintWhenStarted() {
    co_await engine::wait(0.1f);
    // A spot outside a level takes the line colour of the level in the scene.
    const Level* level = level_ ? level_.get() : scene().service<Level>();
    // A NONE spot with no level to ask is painted as NONE.
    const ColorType paint = color == ColorType::NONE && level ? level->normalLineColor : color;
    repaint(paint);
}

void Spot::rename() { object().name = std::string("Base ") + board::colorName(color); }

void Spot::showMark() {
    const Palette* palette = scene().service<Palette>();
    const std::string picture = palette ? palette->markOf(color) : std::string();
    // The floor mark copies the sprite's current colour, so repaint() calls this after the palette
    // step. An empty picture name leaves the old picture in place.
    if (auto* m = mark.get()) {
        if (!picture.empty()) m->picture = picture;
        if (auto* sprite = object().getComponent<engine::SpriteRenderer>()) m->color = sprite->color;
    }
    if (auto* b = badgeMark.get()) {
        if (!picture.empty()) b->picture = picture;
        const engine::Color plate = badge ? badge->color : engine::Color{0, 0, 0, 1};
        if (palette) palette->markColorOf(paintColor_, plate, b->color);
    }
}

void Spot::repaint(ColorType paintColor) {
    paintColor_ = paintColor;
    if (const Palette* palette = scene().service<Palette>()) {
        if (color == ColorType::NONE) palette->setReadableColor(object(), paintColor);
        else palette->setColor(object(), paintColor);
    }
    showMark();
}

board::BoardSpot Spot::ruleView() const {
    board::BoardSpot view;
    view.color = color;
    // An unset link becomes -1 instead of being skipped, so each connection keeps its position
    // beside lineColors.
    for (const auto& target : linesTo) view.linesTo.push_back(target ? target->index : -1);
    view.lineColors = lineColors;
    return view;
}

Robot* Spot::robot() const {
    const Level* level = level_.get();
    return level ? level->robotOn(index) : nullptr;
}

bool Spot::isFree() const {
    const Level* level = level_.get();
    return level && level->freeSpot() == this;
}

void Spot::joinLevel(Level& level) { level_ = &level; }

}  // namespace moonshift
