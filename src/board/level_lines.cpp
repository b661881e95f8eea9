// The level's connection lines: drawn once at set-up, faded at the end, shown again on a restart.
// Every rule of a link shows: an open stroke in the level's line colour, a stroke for one colour
// in that colour with the colour's mark, and an arrow into the spot wherever a direction differs.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/level_lines.h"

#include "board/line.h"
#include "board/line_strokes.h"
#include "board/spot.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace moonshift {

namespace {
// An arrowed stroke ends this far before its target, where the arrow head sits.
constexpr float kStopShort = 1.1f;
// A one-colour mark sits this far behind the arrow head, clear of its tail.
constexpr float kMarkBehindArrow = 0.38f;
// Marks lie over the lines and spots, behind the robots.
constexpr float kMarkDepth = -0.5f;
const engine::Vec3 kTowardsViewer{0, 0, -1};

const Palette& palette(const engine::Scene& scene) {
    const Palette* palette = scene.service<Palette>();
    if (!palette) throw std::runtime_error("the scene has no Palette: the board's lines cannot be drawn");
    return *palette;
}

// A copy of the palette's line template under the level, its points in world coordinates.
Line& newLine(engine::Scene& scene, engine::Object& level) {
    const Palette& colors = palette(scene);
    engine::Object& copy = engine::instantiate(scene, colors.line, level.position(), level.rotation(), &level);
    copy.localPosition = {0, 0, -0.2f};
    Line* line = copy.getComponent<Line>();
    if (!line || !copy.getComponent<engine::LineRenderer>())
        throw std::runtime_error("the palette's line template \"" + colors.line.name() +
                                 "\" needs a LineRenderer and a Line");
    line->renderer()->useWorldSpace = true;
    return *line;
}

// A stroke from `start` that ends `stopShort` before the target with an arrow head turned towards it.
void drawArrowed(engine::Scene& scene, engine::Object& level, Line& line, engine::Vec3 start, engine::Vec3 from,
                 engine::Vec3 to, float stopShort, ColorType lineColor) {
    engine::LineRenderer& drawn = *line.renderer();
    const engine::Vec3 d = (from - to).normalized();
    const engine::Vec3 e = to + stopShort * d + kTowardsViewer;
    drawn.points[0] = start;
    drawn.points[1] = e;

    const engine::Vec3 v = to - from;
    const float a = std::atan2(v.x, v.y);
    engine::Object& arrow = engine::instantiate(scene, palette(scene).arrow, e, 0, &level);
    arrow.setRotation(a * -57.29578f);

    palette(scene).setReadableLineColor(drawn, lineColor);
    palette(scene).setReadableColor(arrow, lineColor);
    line.arrow = arrow.getComponent<engine::SpriteRenderer>();
}

// The mark of the one colour a stroke admits, at `at` on the board's plane.
void addMark(engine::Scene& scene, engine::Object& level, Line& line, engine::Vec3 at, float planeZ, ColorType rule) {
    const Palette& colors = palette(scene);
    if (!colors.lineMark) return;
    engine::Object& mark = engine::instantiate(scene, colors.lineMark, {at.x, at.y, planeZ + kMarkDepth}, 0, &level);
    const auto* plate = mark.getComponent<engine::SpriteRenderer>();
    const engine::Color plateColor = plate ? plate->color : engine::Color{0, 0, 0, 1};
    for (engine::SpriteRenderer* s : mark.getComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (s == plate) continue;  // the plate keeps its own dark colour
        s->picture = colors.markOf(rule);
        colors.markColorOf(rule, plateColor, s->color);
    }
    line.attachMark(mark);
}
}  // namespace

void LevelLines::build(engine::Scene& scene, engine::Object& level, const std::vector<engine::Ref<Spot>>& spots,
                       const board::Board& board, ColorType normalLineColor) {
    scene_ = &scene;
    level_ = &level;
    lines_.clear();
    for (const board::Stroke& stroke : board::planStrokes(board, normalLineColor)) {
        Spot* from = spots[static_cast<std::size_t>(stroke.from)].get();
        Spot* to = spots[static_cast<std::size_t>(stroke.to)].get();
        if (!from || !to) continue;
        const engine::Vec3 a = from->object().position();
        const engine::Vec3 b = to->object().position();
        const float length = std::max(engine::distance(a, b), 1e-4f);
        engine::Vec3 markAt = engine::lerp(a, b, 0.5f);
        switch (stroke.kind) {
            case board::StrokeKind::Whole: drawWhole(*from, *to, stroke.color); break;
            case board::StrokeKind::OneWay:
                drawOneWay(*from, *to, stroke.color);
                markAt = engine::lerp(b, a, std::min(kStopShort + kMarkBehindArrow, length) / length);
                break;
            case board::StrokeKind::Half: {
                // The half next to the target; the other direction draws the half next to `from`.
                Line& line = newLine(*scene_, *level_);
                const float stop = std::min(kStopShort, length / 2);
                drawArrowed(*scene_, *level_, line, engine::lerp(a, b, 0.5f), a, b, stop, stroke.color);
                lines_.emplace_back(&line);
                markAt = engine::lerp(b, a, std::min(stop + kMarkBehindArrow, length / 2) / length);
                break;
            }
        }
        if (stroke.rule != ColorType::NONE && !lines_.empty() && lines_.back())
            addMark(*scene_, *level_, *lines_.back(), markAt, a.z, stroke.rule);
    }
}

void LevelLines::drawWhole(Spot& thisSpot, Spot& targetSpot, ColorType lineColor) {
    Line& line = newLine(*scene_, *level_);
    engine::LineRenderer& drawn = *line.renderer();
    drawn.points[0] = thisSpot.object().position();
    drawn.points[1] = targetSpot.object().position() + kTowardsViewer;
    palette(*scene_).setReadableLineColor(drawn, lineColor);
    lines_.emplace_back(&line);
}

void LevelLines::drawOneWay(Spot& thisSpot, Spot& targetSpot, ColorType lineColor) {
    Line& line = newLine(*scene_, *level_);
    const engine::Vec3 from = thisSpot.object().position();
    drawArrowed(*scene_, *level_, line, from, from, targetSpot.object().position(), kStopShort, lineColor);
    lines_.emplace_back(&line);
}

void LevelLines::fade() {
    for (const auto& line : lines_)
        if (line) line->fadeOut();
}

void LevelLines::show() {
    for (const auto& line : lines_)
        if (line) line->show();
}

}  // namespace moonshift
