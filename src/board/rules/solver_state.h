// One board position as the solver's data model has it: a colour per base.
#pragma once

#include <cstdint>
#include <vector>

namespace board {

struct SolverState {
    std::vector<std::int32_t> ItemOnBase;  // entry k: colour of the piece on base k, 0 on the free base
    std::int32_t freeBase = 0;             // index of the free base
    std::int32_t step = 0;                 // moves from the starting position
    std::int32_t lastBase = 0;             // the base the last moved piece stands on (start: the free base)

    // Makes this (fresh) state a successor copy of other: same entries, one step more, lastBase =
    // other's free base.
    void Clone(const SolverState& other);

    // Applies the move of the piece on base b into the free base.
    void Generate(int b);

    // Clone(other), then Generate(b).
    void GenerateSolverState(const SolverState& other, int b);

    // Equal ItemOnBase over the length of this one; freeBase, step and lastBase do not count.
    bool Equals(const SolverState& other) const;
};

}  // namespace board
