// A level's saved record: its awards in the store's three-character text.
#pragma once

#include <string>

#include "game/awards.h"

namespace game {

// "1", then the time digit, then the steps digit.
std::string recordText(const Awards& awards);
// The awards a stored text holds: each position that is "1" (finished, time, steps); any other
// character, or a missing one, holds none. "000" holds no award.
Awards awardsOf(const std::string& record);
// What can still be read of a record stored in a form the game never writes: its first run of 0s
// and 1s, at most three ("111" of a bare 111; "" when there is none).
std::string salvagedRecord(const std::string& found);
// Whether the game wrote this text (three characters of 0 and 1); any other text came from elsewhere.
bool isWellFormedRecord(const std::string& record);

}  // namespace game
