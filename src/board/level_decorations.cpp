// The decorations of a level's spots: picked per spot, lively while its robot is home.
#include "board/level_decorations.h"

#include "board/board_pieces.h"
#include "board/decoration.h"
#include "board/spot.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace moonshift {

// Gives each spot at most one decoration and starts or stops it as the spot's robot comes home or
// leaves. Both builds store an entry for every spot, null where it stays bare, so that showHome
// can look up spot k directly. This one, without pools, leaves all spots bare.
void LevelDecorations::build(engine::Scene&, const std::vector<engine::Ref<Spot>>& spots) {
    decorations_.assign(spots.size(), nullptr);
}

void LevelDecorations::build(engine::Scene& scene, const std::vector<engine::Ref<Spot>>& spots,
                             const BoardPieces& pools) {
    decorations_.clear();
    for (const auto& ref : spots) {
        Spot* spot = ref.get();
        const std::size_t c = spot ? static_cast<std::size_t>(spot->color) : 0;
        if (!spot || c >= pools.doodadsList.size() || pools.doodadsList[c].empty()) {
            // Scene data without a decoration for this colour: the spot simply stays bare.
            decorations_.emplace_back(nullptr);
            continue;
        }
        const auto& pool = pools.doodadsList[c];
        // The pick is an index into the pool: three templates give 0, 1 or 2.
        const int pick = engine::random().range(static_cast<int>(pool.size()));
        engine::Object& copy = engine::instantiate(scene, pool[static_cast<std::size_t>(pick)], {0, 0, 0}, 0);
        decorations_.emplace_back(copy.getComponent<Decoration>());
        // Parented first, so that the position set next counts from the spot.
        copy.setParent(&spot->object(), false);
        copy.localPosition = {0, 0, -0.5f};
    }
}

void LevelDecorations::showHome(std::size_t k, bool home, engine::Scene& scene, engine::Object& owner) const {
    // An index past the end is treated like a bare spot: nothing happens.
    Decoration* decoration = k < decorations_.size() ? decorations_[k].get() : nullptr;
    if (!decoration) return;
    if (home) scene.startRoutine(owner, decoration->animate());
    else decoration->stop();
}

}  // namespace moonshift
