// The decorations of a level's spots: one picked per spot from its colour's pool, lively while
// the robot of that spot stands at home.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/ref.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace moonshift {

class BoardPieces;
class Decoration;
class Spot;

class LevelDecorations {
public:
    // One decoration per spot, in the spots' order, parented to its spot; a spot whose colour has
    // no pool (or no pools at all) stays bare.
    void build(engine::Scene& scene, const std::vector<engine::Ref<Spot>>& spots, const BoardPieces& pools);
    void build(engine::Scene& scene, const std::vector<engine::Ref<Spot>>& spots);
    // The decoration of spot k plays while its robot is home and stops otherwise; the animation runs
    // as a routine of `owner`.
    void showHome(std::size_t k, bool home, engine::Scene& scene, engine::Object& owner) const;
    const std::vector<engine::Ref<Decoration>>& all() const { return decorations_; }

private:
    std::vector<engine::Ref<Decoration>> decorations_;
};

}  // namespace moonshift
