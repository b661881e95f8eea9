// The star map's drawing on the progress tracker: planet lines between levels and the arrow to the
// planet to play next.
#include "board/line.h"
#include "bridge/game_host.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/game.h"
#include "progress/level_button.h"
#include "progress/progress_tracker.h"

namespace moonshift {

namespace {
// Lines lie behind the planets, the arrow a little farther.
constexpr engine::Vec3 kLineDepth{0, 0, 0.4f};
constexpr engine::Vec3 kArrowDepth{0, 0, 0.5f};
}  // namespace

void ProgressTracker::spawnPlanetLine(engine::Vec3 pos1, engine::Vec3 pos2) {
    if (!planetLineTemplate) return;
    // Two levels that unlock the same one each draw their own line, but a level solved again draws none.
    if (!drawnLines_.insert({{pos1.x, pos1.y}, {pos2.x, pos2.y}}).second) return;
    engine::Object& copy = engine::instantiate(scene(), planetLineTemplate, object().position(), object().rotation(),
                                               planetLinesFolder.get());
    copy.localPosition = kLineDepth;
    if (auto* drawn = copy.getComponent<engine::LineRenderer>()) {
        drawn->points[0] = pos1 + kLineDepth;
        drawn->points[1] = pos2 + kLineDepth;
    }
    // The line keeps its template's colours; the screen flow fades all of them in with the star map.
    if (Line* line = copy.getComponent<Line>()) planetLines.push_back(line);
}

void ProgressTracker::removePlanetLines() {
    for (const auto& ref : planetLines)
        if (Line* line = ref.get()) line->object().destroy();
    planetLines.clear();
    drawnLines_.clear();
}

void ProgressTracker::hidePlanetLines() {
    linesShown_ = false;
    for (const auto& ref : planetLines)
        if (Line* line = ref.get()) line->fadeInstant();
}

void ProgressTracker::showPlanetLines() {
    linesShown_ = true;
    for (const auto& ref : planetLines)
        if (Line* line = ref.get()) line->fadeIn();
}

void ProgressTracker::placeArrow() {
    engine::Object* arrow = lastPlanetArrow.get();
    // The planet to play next: the first one open and not yet finished; with every open one finished,
    // the one played last.
    const std::optional<int> next = gameOf(scene()).progress().nextNewLevel();
    const LevelButton* planet = next && levelButton(*next) ? levelButton(*next) : lastPlanet.get();
    if (!arrow || !planet) return;
    arrow->setPosition(planet->object().position() + kArrowDepth);
}

}  // namespace moonshift
