// The shipped levels as the core plays them: the board in the level's sorted order and the start
// the game builds (its fixed layout, or the shuffle of seed 1).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "board/rules/level_board.h"
#include "board/rules/level_loader.h"
#include "engine/platform/random.h"
#include "game/level_session.h"

namespace gametest {

struct ShippedLevel {
    std::string name;
    board::LevelData data;
    board::LevelStart start;

    game::LevelSession session() const {
        game::LevelSession s(start.sorted.board, start.start.robotOnSpot, game::LevelOrigin{});
        s.setBudget({1000, 1000});
        s.setSearchLimit(data.solverStateLimit);
        s.beginPlay();
        return s;
    }
};

inline ShippedLevel shippedLevel(const std::string& name) {
    ShippedLevel level;
    level.name = name;
    level.data = board::loadLevelFile(std::filesystem::path(MOONSHIFT_LEVELS_DIR) / name);
    engine::Random random(1);
    level.start = board::prepareLevelStart(level.data, false, random);
    return level;
}

// Every level file of the star map, the tutorials and the random mode's pool.
inline std::vector<std::string> shippedLevelNames() {
    std::vector<std::string> names;
    for (const char* folder : {"", "pool"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(MOONSHIFT_LEVELS_DIR) / folder))
            if (entry.path().extension() == ".json")
                names.push_back((std::filesystem::path(folder) / entry.path().filename()).string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace gametest
