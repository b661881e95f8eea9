// Every key the game keeps in its store, with the format of its value: the one place that knows them.
#pragma once

#include <optional>
#include <string>

namespace game::saved {

// "lA" and the level number in plain decimal ("lA7", "lA12"): the level's record, three characters,
// "1" or "0" each: finished, within the time, within the steps. "000" marks a level that is unlocked
// but not finished.
inline constexpr const char* kLevelKeyPrefix = "lA";
inline std::string levelKey(int levelNumber) { return kLevelKeyPrefix + std::to_string(levelNumber); }
inline constexpr const char* kUnlockedRecord = "000";
// The level number of a record's key, if `key` is one (digits as levelKey writes them).
std::optional<int> levelOfKey(const std::string& key);

// The number of the planet played last (never 0, the first tutorial level).
inline constexpr const char* kLastPlayed = "LastPlayed";
// 1 once the intro has been played to its end; a stored 0 counts as not seen.
inline constexpr const char* kFirstTimeTutorial = "FirstTimeTutorial";
// The language chosen last, by its place in the game's list (0 is the first).
inline constexpr const char* kLanguage = "language";
// The best score of a random-mode series, a whole number; absent until a series has scored.
inline constexpr const char* kRandomModeBest = "randomModeBest";

// The settings page, each absent until first changed. The volumes in percent, 0 to 100.
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
// "slow", "normal", "fast" or "instant".
inline constexpr const char* kTypingSpeed = "TypingSpeed";
// 1 while camera glides and shakes give way to cuts and fades, 0 once they are back.
inline constexpr const char* kReducedMotion = "ReducedMotion";
// "Daily" and the date ("Daily2025-03-14"): the record of that day's board, three characters as a
// level's record has them ("1" first: only a solved board has a record).
inline constexpr const char* kDailyKeyPrefix = "Daily";
inline std::string dailyKey(const std::string& date) { return kDailyKeyPrefix + date; }

}  // namespace game::saved
