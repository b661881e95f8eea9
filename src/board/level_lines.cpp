// The level's connection lines: drawn once at set-up, faded at the end, shown again on a restart.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/base.h"
#include "board/level_manager.h"
#include "board/line.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace {
const Colors& palette() {
    if (!Colors::instance) throw std::runtime_error("the scene has no Colors palette: the board's lines cannot be drawn");
    return *Colors::instance;
}
}  // namespace

void LevelManager::GenerateLines() {
    std::vector<const Base*> visited;
    for (const auto& ref : Bases) {
        Base* thisBase = ref.get();
        if (!thisBase) continue;
        for (std::size_t j = 0; j < thisBase->connectionsToBases.size(); ++j) {
            Base* target = thisBase->connectionsToBases[j].get();
            if (!target) continue;
            colorType lineColor = normalLineColor;
            if (j < thisBase->basesColor.size() && thisBase->basesColor[j] != colorType::NONE)
                lineColor = thisBase->basesColor[j];
            if (isOneWay(*thisBase, *target)) {
                GenerateOneWayLine(*thisBase, *target, lineColor);
            } else if (std::find(visited.begin(), visited.end(), target) == visited.end()) {
                GenerateNormalLine(*thisBase, *target, lineColor);
            }
        }
        visited.push_back(thisBase);
    }
}

bool LevelManager::isOneWay(const Base& thisBase, const Base& BaseToCheck) const {
    for (const auto& back : BaseToCheck.connectionsToBases)
        if (back.get() == &thisBase) return false;
    return true;
}

namespace {
// A copy of the palette's line template under the level, its points in world coordinates.
Line& newLine(engine::Scene& scene, engine::Object& level) {
    const Colors& colors = palette();
    engine::Object& copy = engine::instantiate(scene, colors.line, level.position(), level.rotation(), &level);
    copy.localPosition = {0, 0, -0.2f};
    Line* line = copy.getComponent<Line>();
    if (!line || !copy.getComponent<engine::LineRenderer>())
        throw std::runtime_error("the palette's line template \"" + colors.line.name() + "\" needs a LineRenderer and a Line");
    line->renderer()->useWorldSpace = true;
    return *line;
}
}  // namespace

void LevelManager::GenerateNormalLine(Base& thisBase, Base& targetBase, colorType lineColor) {
    Line& line = newLine(scene(), object());
    engine::LineRenderer& drawn = *line.renderer();
    drawn.points[0] = thisBase.object().position();
    drawn.points[1] = targetBase.object().position() + engine::Vec3{0, 0, -1};
    palette().SetLineColor(drawn, lineColor);
    Lines.emplace_back(&line);
}

void LevelManager::GenerateOneWayLine(Base& thisBase, Base& targetBase, colorType lineColor) {
    Line& line = newLine(scene(), object());
    engine::LineRenderer& drawn = *line.renderer();
    const engine::Vec3 from = thisBase.object().position();
    const engine::Vec3 to = targetBase.object().position();
    const engine::Vec3 d = (from - to).normalized();
    const engine::Vec3 e = to + 1.1f * d + engine::Vec3{0, 0, -1};
    drawn.points[0] = from;
    drawn.points[1] = e;

    const engine::Vec3 v = to - from;
    const float a = std::atan2(v.x, v.y);
    engine::Object& arrow = engine::instantiate(scene(), palette().arrow, e, 0, &object());
    arrow.setRotation(a * -57.29578f);

    palette().SetLineColor(drawn, lineColor);
    palette().SetColor(arrow, lineColor);
    line.arrow = arrow.getComponent<engine::SpriteRenderer>();
    Lines.emplace_back(&line);
}

void LevelManager::FadeLines() {
    for (const auto& line : Lines)
        if (line) line->FadeOut();
}

void LevelManager::ShowLines() {
    for (const auto& line : Lines)
        if (line) line->Show();
}

void LevelManager::FadedLinesOnStart() {
    for (const auto& line : Lines)
        if (line) line->FadeInstant();
}
