// Solving a level's start as the game builds it.
#include "level_starts.h"

#include <optional>

#include "board/rules/start_layout.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace levels {

CheckedStart solveLevelStart(const board::LevelData& level, std::uint64_t seed, bool randomize, bool wantPath,
                             bool verbose) {
    // The capture lives in an optional so that it can be left out when verbose, yet still last
    // until the function returns, over both the building and the solving.
    std::optional<engine::LogCapture> quiet;
    if (!verbose) quiet.emplace(true);
    CheckedStart checked;
    checked.seed = seed;
    // A fresh generator per call makes the start depend on the seed alone, not on levels solved
    // earlier.
    engine::Random random(seed);
    const bool randomized = board::effectiveRandomize(level, randomize);
    checked.start = board::prepareLevelStart(level, randomized, random);
    checked.result = board::solve(checked.start.sorted.board, checked.start.colorsOnSpots,
                                  board::SolveOptions{level.solverStateLimit, wantPath});
    return checked;
}

bool hasFixedStart(const board::LevelData& level, bool randomize) {
    // The layout is tried only when colours are not exchanged, since randomising already ties the
    // start to the seed.
    return !board::effectiveRandomize(level, randomize) &&
           board::applyStartLayout(level.startLayout, static_cast<int>(level.spots.size())).has_value();
}

}  // namespace levels
