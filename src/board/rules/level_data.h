// One level as its file describes it: the board in file order and the level's settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/rules/color_type.h"
#include "board/rules/solve.h"

namespace board {

struct LevelSpot {
    std::string id;
    float x = 0.0f;  // world units, relative to the level's position
    float y = 0.0f;
    ColorType color = ColorType::NONE;
    std::vector<int> linesTo;           // indices into LevelData::spots (file order)
    std::vector<ColorType> lineColors;  // empty, or one per connection

    friend bool operator==(const LevelSpot&, const LevelSpot&) = default;
};

// The most positions a level may let the solver keep. A position of the largest boards takes about
// 125 bytes of the search's tables, so a search within the cap stays under 1 GiB.
inline constexpr std::size_t kStateLimitCap = 8'000'000;

struct LevelData {
    std::string file;         // where it was read from, for messages
    std::string description;  // free text for the level's author
    ColorType normalLineColor = ColorType::NONE;
    std::vector<LevelSpot> spots;           // file order; the game sorts them by colour
    std::vector<std::int32_t> startLayout;  // empty, or a fixed start over the sorted spots
    bool dontRandomize = false;
    bool dontSolve = false;
    std::int32_t stepsRequiredPreset = 0;
    bool isTutorial = false;
    bool isLastTutorial = false;
    std::string tutorialSequence;  // the in-level tutorial's name, resolved by the scene
    std::size_t solverStateLimit = kDefaultStateLimit;
    bool expectUnsolvable = false;  // the board is meant to have no solution; checks accept that
    std::int32_t minMoves = 0;      // the shortest start the author accepts; 0 sets no floor (checks only)

    int indexOf(const std::string& id) const;  // -1 when no spot has it

    friend bool operator==(const LevelData&, const LevelData&) = default;
};

}  // namespace board
