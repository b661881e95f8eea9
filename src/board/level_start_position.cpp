// The level's starting position: the fixed layout or the random shuffle, through the rules.
#include <stdexcept>
#include <string>

#include "board/level.h"
#include "board/level_builder.h"
#include "board/robot.h"
#include "board/rules/placement.h"
#include "board/rules/shuffle.h"
#include "board/spot.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace moonshift {

void LevelBuilder::rearrangeItems() {
    const std::vector<std::int32_t>& itemLayout = level_.itemLayout;
    const board::StartPlacement start =
        board::rearrangeItems(level_.board_, itemLayout, level_.randomize, engine::random());
    if (!start.fromItemLayout) {
        applyPlacement(start.slotOnBase);
        return;
    }
    // The fixed layout: entry 0 names the free base, entry k the base of the piece in slot k.
    const std::size_t spots = level_.spots.size();
    board::SlotOnBase position(spots, board::kNoSlot);
    for (std::size_t k = 1; k < spots && k < itemLayout.size(); ++k)
        position[static_cast<std::size_t>(itemLayout[k])] = static_cast<int>(k);
    applyPlacement(position);
}

void LevelBuilder::applyPlacement(const board::SlotOnBase& slotOnBase) {
    try {
        level_.play_.emplace(level_.board_, slotOnBase);
    } catch (const std::invalid_argument& fault) {
        // Scene data the level loader would have refused: the level stands, but nothing moves.
        engine::log(std::string("the level cannot be played: ") + fault.what());
        level_.play_.reset();
        return;
    }
    for (std::size_t k = 1; k < level_.robots_.size(); ++k) {
        Robot* item = level_.robots_[k].get();
        Spot* base = level_.spotOf(static_cast<int>(k));
        if (item && base) item->placeOn(*base);
    }
}

}  // namespace moonshift
