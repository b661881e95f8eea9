// The solver state's operations.
#include "board/rules/solver_state.h"

#include <cstddef>

namespace board {

void SolverState::Clone(const SolverState& other) {
    // Appends rather than assigns, so this state must still be empty: entries already here would
    // stay in front and shift the copied bases' indices.
    ItemOnBase.insert(ItemOnBase.end(), other.ItemOnBase.begin(), other.ItemOnBase.end());
    freeBase = other.freeBase;
    step = other.step + 1;
    lastBase = other.freeBase;
}

void SolverState::Generate(int b) {
    const auto size = ItemOnBase.size();
    if (b < 0 || static_cast<std::size_t>(b) >= size || freeBase < 0 || static_cast<std::size_t>(freeBase) >= size)
        return;
    // Has to read freeBase before it changes below. From {1, 2, 0} with freeBase 2, b = 0 gives
    // {0, 2, 1}, freeBase 0 and lastBase 2.
    lastBase = freeBase;
    ItemOnBase[static_cast<std::size_t>(freeBase)] = ItemOnBase[static_cast<std::size_t>(b)];
    ItemOnBase[static_cast<std::size_t>(b)] = 0;
    freeBase = b;
}

void SolverState::GenerateSolverState(const SolverState& other, int b) {
    Clone(other);
    Generate(b);
}

bool SolverState::Equals(const SolverState& other) const {
    // Only a shorter other fails here; a longer one can still match on its leading entries.
    if (other.ItemOnBase.size() < ItemOnBase.size()) return false;
    for (std::size_t k = 0; k < ItemOnBase.size(); ++k)
        if (ItemOnBase[k] != other.ItemOnBase[k]) return false;
    return true;
}

}  // namespace board
