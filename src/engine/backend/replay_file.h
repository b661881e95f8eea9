// Replay files: the frames of a recorded run, each with its length and what the player did in it.
// A file is read frame by frame as it is played, so memory stays that of one frame however long it is.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/pointer.h"

namespace engine {

// One recorded frame: its length and what the player did in it.
struct RecordedFrame {
    float dt = 0;
    std::vector<PointerEvent> pointer;
    std::vector<std::string> keys;
};

// Replay files are text: a header line "moonshift-replay 1", then one line per frame:
//   <dt> [d|m|u <x> <y>]... [k <name>]...
// with spaces and "%" in a key's name written as %20 and %25 ("k AC%20Back").
bool saveRecording(const std::string& path, const std::vector<RecordedFrame>& frames);

class ReplayReader {
public:
    // Reads the file once to check it, keeping nothing; throws std::runtime_error naming the file
    // and line of a fault, so that a bad file is refused before any of it is played. Frames past
    // `mostFrames` (more than the run can play) are neither checked nor played.
    explicit ReplayReader(const std::string& path, std::size_t mostFrames = SIZE_MAX);

    // The next frame; false after the last.
    bool next(RecordedFrame& frame);
    // How many frames the file holds (at most `mostFrames`).
    std::size_t frames() const { return frames_; }

private:
    bool read(std::ifstream& in, int& lineNo, RecordedFrame& frame) const;

    std::string path_;
    std::ifstream in_;
    int lineNo_ = 1;
    std::size_t frames_ = 0;
    std::size_t played_ = 0;
};

// Every frame of a file at once (for tests and tools; the game reads through a ReplayReader).
std::vector<RecordedFrame> loadRecording(const std::string& path);

}  // namespace engine
