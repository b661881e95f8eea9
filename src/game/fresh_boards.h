// The boards the game makes for itself: today's board, the same for every player on a date, and the
// random mode's fresh boards once its pool has been played, harder the longer the series runs.
#pragma once

#include <cstdint>
#include <functional>

#include "board/rules/board_code.h"
#include "board/rules/board_target.h"
#include "game/calendar.h"

namespace game {

// A draw of the game's one random generator: uniform in 0 .. n-1.
using Draw = std::function<int(int)>;

// Today's board is of medium difficulty (10 to 12 spots, 3 or 4 colours, 16 to 22 moves, now and then
// a one-way or a coloured line), drawn from the date alone. Should the generator fail at a date's
// board, the next attempt makes another, as every player's game does.
board::BoardRequest dailyBoardRequest(const Date& date, int attempt = 0);
inline constexpr int kDailyBoardAttempts = 4;

// The target of the random mode's fresh board number `drawn` (0 for the first after the pool): from
// 11 spots, 3 colours and 20 moves, about the pool's middle, one spot more every fourth board, one
// colour more every tenth and a move more every tenth beside the spots' own, up to 16 spots, 5
// colours and 40 moves; one-way lines on every third board from the seventh on, coloured lines on
// every third from the fourteenth.
board::BoardTarget freshBoardTarget(int drawn);

// A seed for a generated board, drawn from the game's generator (every seed a code can hold).
std::uint64_t drawBoardSeed(const Draw& draw);

}  // namespace game
