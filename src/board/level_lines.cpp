// The level's connection lines: drawn once at set-up, faded at the end, shown again on a restart.
// Every rule of a link shows: an open stroke in the level's line colour, a stroke for one colour
// in that colour with the colour's mark, and an arrow into the base wherever a direction differs.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/spot.h"
#include "board/level.h"
#include "board/line.h"
#include "board/line_strokes.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace {
// An arrowed stroke ends this far before its target, where the arrow head sits.
constexpr float kStopShort = 1.1f;
// A one-colour mark sits this far behind the arrow head, clear of its tail.
constexpr float kMarkBehindArrow = 0.38f;
// Marks lie over the lines and bases, behind the pieces.
constexpr float kMarkDepth = -0.5f;
const engine::Vec3 kTowardsViewer{0, 0, -1};

const Palette& palette(const engine::Scene& scene) {
    const Palette* palette = scene.service<Palette>();
    if (!palette) throw std::runtime_error("the scene has no Colors palette: the board's lines cannot be drawn");
    return *palette;
}

// A copy of the palette's line template under the level, its points in world coordinates.
Line& newLine(engine::Scene& scene, engine::Object& level) {
    const Palette& colors = palette(scene);
    engine::Object& copy = engine::instantiate(scene, colors.line, level.position(), level.rotation(), &level);
    copy.localPosition = {0, 0, -0.2f};
    Line* line = copy.getComponent<Line>();
    if (!line || !copy.getComponent<engine::LineRenderer>())
        throw std::runtime_error("the palette's line template \"" + colors.line.name() + "\" needs a LineRenderer and a Line");
    line->renderer()->useWorldSpace = true;
    return *line;
}

// A stroke from `start` that ends `stopShort` before the target with an arrow head turned towards it.
void drawArrowed(engine::Scene& scene, engine::Object& level, Line& line, engine::Vec3 start, engine::Vec3 from,
                 engine::Vec3 to, float stopShort, colorType lineColor) {
    engine::LineRenderer& drawn = *line.renderer();
    const engine::Vec3 d = (from - to).normalized();
    const engine::Vec3 e = to + stopShort * d + kTowardsViewer;
    drawn.points[0] = start;
    drawn.points[1] = e;

    const engine::Vec3 v = to - from;
    const float a = std::atan2(v.x, v.y);
    engine::Object& arrow = engine::instantiate(scene, palette(scene).arrow, e, 0, &level);
    arrow.setRotation(a * -57.29578f);

    palette(scene).SetReadableLineColor(drawn, lineColor);
    palette(scene).SetReadableColor(arrow, lineColor);
    line.arrow = arrow.getComponent<engine::SpriteRenderer>();
}

// The mark of the one colour a stroke admits, at `at` on the board's plane.
void addMark(engine::Scene& scene, engine::Object& level, Line& line, engine::Vec3 at, float planeZ, colorType rule) {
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

void Level::GenerateLines() {
    for (const board::Stroke& stroke : board::planStrokes(board_, normalLineColor)) {
        Spot* from = Bases[static_cast<std::size_t>(stroke.from)].get();
        Spot* to = Bases[static_cast<std::size_t>(stroke.to)].get();
        if (!from || !to) continue;
        const engine::Vec3 a = from->object().position();
        const engine::Vec3 b = to->object().position();
        const float length = std::max(engine::distance(a, b), 1e-4f);
        engine::Vec3 markAt = engine::lerp(a, b, 0.5f);
        switch (stroke.kind) {
        case board::StrokeKind::Whole:
            GenerateNormalLine(*from, *to, stroke.color);
            break;
        case board::StrokeKind::OneWay:
            GenerateOneWayLine(*from, *to, stroke.color);
            markAt = engine::lerp(b, a, std::min(kStopShort + kMarkBehindArrow, length) / length);
            break;
        case board::StrokeKind::Half: {
            // The half next to the target; the other direction draws the half next to `from`.
            Line& line = newLine(scene(), object());
            const float stop = std::min(kStopShort, length / 2);
            drawArrowed(scene(), object(), line, engine::lerp(a, b, 0.5f), a, b, stop, stroke.color);
            Lines.emplace_back(&line);
            markAt = engine::lerp(b, a, std::min(stop + kMarkBehindArrow, length / 2) / length);
            break;
        }
        }
        if (stroke.rule != colorType::NONE && !Lines.empty() && Lines.back())
            addMark(scene(), object(), *Lines.back(), markAt, a.z, stroke.rule);
    }
}

bool Level::isOneWay(const Spot& thisBase, const Spot& BaseToCheck) const {
    for (const auto& back : BaseToCheck.connectionsToBases)
        if (back.get() == &thisBase) return false;
    return true;
}

void Level::GenerateNormalLine(Spot& thisBase, Spot& targetBase, colorType lineColor) {
    Line& line = newLine(scene(), object());
    engine::LineRenderer& drawn = *line.renderer();
    drawn.points[0] = thisBase.object().position();
    drawn.points[1] = targetBase.object().position() + kTowardsViewer;
    palette(scene()).SetReadableLineColor(drawn, lineColor);
    Lines.emplace_back(&line);
}

void Level::GenerateOneWayLine(Spot& thisBase, Spot& targetBase, colorType lineColor) {
    Line& line = newLine(scene(), object());
    const engine::Vec3 from = thisBase.object().position();
    drawArrowed(scene(), object(), line, from, from, targetBase.object().position(), kStopShort, lineColor);
    Lines.emplace_back(&line);
}

void Level::FadeLines() {
    for (const auto& line : Lines)
        if (line) line->FadeOut();
}

void Level::ShowLines() {
    for (const auto& line : Lines)
        if (line) line->Show();
}

void Level::FadedLinesOnStart() {
    for (const auto& line : Lines)
        if (line) line->FadeInstant();
}
