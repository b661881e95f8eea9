/*
 * Shows one spot of the board and answers who stands on it by asking the level. On awake the spot
 * takes its own colour as paint colour and shows its mark; a routine begun in start repaints it
 * shortly after. Painting records the paint colour before the marks are refreshed, because the
 * badge mark is tinted from it.
 */
#include "board/base.h"

#include "board/item.h"
#include "board/level_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

void Base::fields(engine::FieldVisitor& v) {
    v.field("color", color, colorTypeNames());
    v.field("connectionsToBases", connectionsToBases);
    v.field("basesColor", basesColor, colorTypeNames());
    v.field("NrInLMBaseList", NrInLMBaseList);
    v.field("mark", mark);
    v.field("badge", badge);
    v.field("badgeMark", badgeMark);
}

void Base::awake() {
    rename();
    paintColor_ = color;
    showMark();
}

void Base::start() { scene().startRoutine(object(), paintWhenStarted()); }

engine::Routine Base::paintWhenStarted() {
    // Colour and level are read after the wait, so values set in the meantime still count.
    co_await engine::wait(0.1f);
    // A spot outside a level takes the line colour of the level in the scene.
    const ::LevelManager* level = level_ ? level_.get() : scene().service<::LevelManager>();
    // The level's line colour applies only when the spot is NONE and a level was found; otherwise
    // the spot's own colour stays.
    const colorType paint = color == colorType::NONE && level ? level->normalLineColor : color;
    repaint(paint);
}

void Base::rename() { object().name = std::string("Base ") + board::colorName(color); }

void Base::showMark() {
    const Colors* palette = scene().service<Colors>();
    const std::string picture = palette ? palette->markOf(color) : std::string();
    if (auto* m = mark.get()) {
        if (!picture.empty()) m->picture = picture;
        // The mark copies the sprite's current tint, so the sprite has to be painted before this
        // runs, as repaint does.
        if (auto* sprite = object().getComponent<engine::SpriteRenderer>()) m->color = sprite->color;
    }
    if (auto* b = badgeMark.get()) {
        if (!picture.empty()) b->picture = picture;
        // Without a badge the mark's colour is chosen against opaque black.
        const engine::Color plate = badge ? badge->color : engine::Color{0, 0, 0, 1};
        if (palette) palette->markColorOf(paintColor_, plate, b->color);
    }
}

void Base::repaint(colorType paintColor) {
    paintColor_ = paintColor;
    if (const Colors* palette = scene().service<Colors>()) {
        if (color == colorType::NONE) palette->SetReadableColor(object(), paintColor);
        else palette->SetColor(object(), paintColor);
    }
    showMark();
}

board::BoardBase Base::ruleView() const {
    board::BoardBase view;
    view.color = color;
    // A lost connection becomes -1 instead of being skipped, so the later ones keep their index:
    // 3, gone, 5 gives 3, -1, 5.
    for (const auto& target : connectionsToBases) view.connectionsToBases.push_back(target ? target->NrInLMBaseList : -1);
    view.basesColor = basesColor;
    return view;
}

Item* Base::robot() const {
    const ::LevelManager* level = level_.get();
    return level ? level->robotOn(NrInLMBaseList) : nullptr;
}

bool Base::isFree() const {
    const ::LevelManager* level = level_.get();
    return level && level->freeSpot() == this;
}
