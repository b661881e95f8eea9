// Every key the game keeps in its store, with the format of its value: the one place that knows them.
#pragma once

#include <string>

namespace game::saved {

// "lA" and the level number in plain decimal ("lA7", "lA12"): the level's record, three characters,
// "1" or "0" each: finished, within the time, within the steps. "000" marks a level that is unlocked
// but not finished.
inline constexpr const char* kLevelKeyPrefix = "lA";
inline std::string levelKey(int levelNumber) { return kLevelKeyPrefix + std::to_string(levelNumber); }
inline constexpr const char* kUnlockedRecord = "000";

// The number of the planet played last (never 0, the first tutorial level).
inline constexpr const char* kLastPlayed = "LastPlayed";
// 1 once the intro has been played to its end; a stored 0 counts as not seen.
inline constexpr const char* kFirstTimeTutorial = "FirstTimeTutorial";
// The language chosen last, by its place in the game's list (0 is the first).
inline constexpr const char* kLanguage = "language";
// The best score of a random-mode series, a whole number; absent until a series has scored.
inline constexpr const char* kRandomModeBest = "randomModeBest";

}  // namespace game::saved
