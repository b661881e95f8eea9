// The level's connection lines: drawn once at set-up, faded at the end, shown again on a restart.
#pragma once

#include <vector>

#include "board/palette.h"
#include "board/rules/board.h"
#include "engine/scene/ref.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace moonshift {

class Line;
class Spot;

class LevelLines {
public:
    // Draws the strokes the rules plan for the board, as children of `level`; spots in the board's
    // order. Throws std::runtime_error when the scene has no palette or its line template is broken.
    void build(engine::Scene& scene, engine::Object& level, const std::vector<engine::Ref<Spot>>& spots,
               const board::Board& board, ColorType normalLineColor);
    void fade();
    void show();
    const std::vector<engine::Ref<Line>>& lines() const { return lines_; }

private:
    void drawWhole(Spot& from, Spot& to, ColorType lineColor);
    void drawOneWay(Spot& from, Spot& to, ColorType lineColor);

    engine::Scene* scene_ = nullptr;
    engine::Object* level_ = nullptr;
    std::vector<engine::Ref<Line>> lines_;
};

}  // namespace moonshift
