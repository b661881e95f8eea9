// The level's starting position: the fixed layout or the random shuffle, through the rules.
#include "board/base.h"
#include "board/item.h"
#include "board/level_manager.h"
#include "board/rules/placement.h"
#include "board/rules/shuffle.h"
#include "engine/platform/random.h"

void LevelManager::RearrangeItems() {
    const board::StartPlacement start = board::RearrangeItems(board_, ItemLayout, randomize, engine::random());
    if (!start.fromItemLayout) {
        applyPlacement(start.slotOnBase);
        return;
    }
    // The fixed layout: entry 0 names the free base, entry k the base of the piece in slot k.
    const auto n = Bases.size();
    Base* free = Bases[static_cast<std::size_t>(ItemLayout[0])].get();
    free->isFree = true;
    free->curItem = nullptr;
    freeBase = free;
    for (std::size_t k = 1; k < n && k < Items.size(); ++k) {
        Item* item = Items[k].get();
        Base* target = Bases[static_cast<std::size_t>(ItemLayout[k])].get();
        if (item && target) item->changeBase(*target);
    }
}

void LevelManager::switchItems() {
    board::SlotOnBase position = board::solvedPlacement(static_cast<int>(Bases.size()));
    for (std::size_t b = 0; b < Bases.size(); ++b) {
        const Item* on = Bases[b] && !Bases[b]->isFree ? Bases[b]->curItem.get() : nullptr;
        position[b] = board::kNoSlot;
        for (std::size_t k = 1; on && k < Items.size(); ++k)
            if (Items[k].get() == on) position[b] = static_cast<int>(k);
    }
    board::switchItems(board_, position, engine::random());
    applyPlacement(position);
}

void LevelManager::applyPlacement(const std::vector<int>& slotOnBase) {
    for (std::size_t b = 0; b < Bases.size() && b < slotOnBase.size(); ++b) {
        Base* base = Bases[b].get();
        if (!base) continue;
        const int slot = slotOnBase[b];
        Item* item = slot >= 1 && static_cast<std::size_t>(slot) < Items.size() ? Items[static_cast<std::size_t>(slot)].get() : nullptr;
        base->curItem = item;
        if (item) {
            item->curBase = base;
            item->placeOn(*base);
            base->isFree = false;
            base->startingItem = item;
        } else {
            base->isFree = true;
            base->startingItem = nullptr;  // the start has no piece here, whatever stood here before
            freeBase = base;
        }
    }
}
