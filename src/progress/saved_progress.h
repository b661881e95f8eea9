// Every progress key the game keeps in the settings store, with its value format, default and meaning:
// the one place that knows them ("lA" + level number, "LastPlayed"; the intro tutorial's "FirstTimeTutorial"
// and the "language" join them with their features).
// The music keeps its own mute ("MusicMuted", audio/music.h).
#pragma once

#include <optional>
#include <string>

namespace engine {
class SettingsStore;
}

namespace moonshift {

// The three flags a level's progress record carries, in record order.
struct LevelRecord {
    bool finished = false;       // position 0
    bool finishedTime = false;   // position 1: the time award
    bool finishedSteps = false;  // position 2: the steps award
};

class SavedProgress {
public:
    static constexpr const char* kLevelKeyPrefix = "lA";
    static constexpr const char* kLastPlayedKey = "LastPlayed";
    static constexpr const char* kFirstTimeTutorialKey = "FirstTimeTutorial";
    static constexpr const char* kUnlockedRecord = "000";

    // "lA" and the level number in plain decimal: level 7 is "lA7", level 12 "lA12".
    static std::string levelKey(int levelNumber);
    // "1", then the time digit, then the steps digit.
    static std::string finishedRecord(bool time, bool steps);
    // Sets each flag whose position holds "1"; any other character, or a missing one, leaves it.
    static void applyRecord(const std::string& record, LevelRecord& flags);

    // Without a store (a test scene, a failed database) nothing is remembered and nothing is found.
    explicit SavedProgress(engine::SettingsStore* store) : store_(store) {}

    bool hasLevelRecord(int levelNumber) const;
    std::string levelRecordText(int levelNumber) const;  // "" when absent
    // Unlocking: writes "000" only when the level has no record yet, so a finished level keeps its own.
    void createLevelRecord(int levelNumber);
    void saveFinished(int levelNumber, bool time, bool steps);

    std::optional<int> lastPlayed() const;
    // Level 0 (the first tutorial level) is never stored.
    void setLastPlayed(int levelNumber);

    std::optional<int> firstTimeTutorial() const;
    void markIntroTutorialDone();  // the only value ever written is 1

    // Forgets every key at once: progress, last played, the intro flag, language and mute.
    void eraseAll();

private:
    std::optional<int> intAt(const std::string& key) const;

    engine::SettingsStore* store_;
};

}  // namespace moonshift
