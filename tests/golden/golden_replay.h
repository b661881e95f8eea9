// Plays a recording of the game on the headless backend through the game's own start (the same
// scene data, seed, screen size and kind of settings store as the desktop), and keeps what the
// golden replays compare: frames along the way, the last frame, and the saved records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/frame_loop.h"
#include "saved_records.h"

namespace golden {

struct GameStart {
    std::string dataDir;
    unsigned long long seed = 1;    // as --seed
    engine::Vec2 screen{540, 960};  // as --size
    std::string settingsFile;       // an SQLite settings store, created when missing
};

// A frame is kept after every this many frames: one second of game time at the fixed step.
inline constexpr int kCheckpointEvery = 60;

struct FrameShot {
    int frame = 0;    // frames stepped so far
    double time = 0;  // the game time then
    std::uint64_t hash = 0;
    std::string text;  // with object names, for a developer
};

struct ReplayResult {
    std::vector<FrameShot> checkpoints;
    FrameShot last;
    std::vector<SavedRecord> records;  // read after the game has shut down
    std::vector<std::string> log;
};

// Replays every frame of the recording, then shuts the game down. Throws std::invalid_argument
// when the recording holds key presses: keys are the desktop session's, so a replay here could
// not follow them.
ReplayResult replayGame(const std::vector<engine::RecordedFrame>& frames, const GameStart& start);

}  // namespace golden
