// The level's starting position: the fixed layout or the random shuffle, through the rules.
#include <stdexcept>
#include <string>

#include "board/level.h"
#include "board/robot.h"
#include "board/rules/placement.h"
#include "board/rules/shuffle.h"
#include "board/spot.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace moonshift {

void Level::rearrangeItems() {
    const board::StartPlacement start = board::rearrangeItems(board_, itemLayout, randomize, engine::random());
    if (!start.fromItemLayout) {
        applyPlacement(start.slotOnBase);
        return;
    }
    // The fixed layout: entry 0 names the free base, entry k the base of the piece in slot k.
    board::SlotOnBase position(spots.size(), board::kNoSlot);
    for (std::size_t k = 1; k < spots.size() && k < itemLayout.size(); ++k)
        position[static_cast<std::size_t>(itemLayout[k])] = static_cast<int>(k);
    applyPlacement(position);
}

void Level::applyPlacement(const board::SlotOnBase& slotOnBase) {
    try {
        play_.emplace(board_, slotOnBase);
    } catch (const std::invalid_argument& fault) {
        // Scene data the level loader would have refused: the level stands, but nothing moves.
        engine::log(std::string("the level cannot be played: ") + fault.what());
        play_.reset();
        return;
    }
    for (std::size_t k = 1; k < robots_.size(); ++k) {
        Robot* item = robots_[k].get();
        Spot* base = spotOf(static_cast<int>(k));
        if (item && base) item->placeOn(*base);
    }
}

}  // namespace moonshift
