// The frame loop: input from the backend, one scene frame, drawing (a still frame is only kept, and
// the loop sleeps while nothing is due); with recording and replay of pointer events so that any
// play session can be reproduced exactly.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/replay_file.h"
#include "engine/scene/scene.h"

namespace engine {

class FrameLoop {
public:
    FrameLoop(Backend& backend, Scene& scene) : backend_(backend), scene_(scene) {}

    // Runs one frame of `dt` seconds (the backend's frame time when negative). False once quit.
    bool step(float dt = -1);
    // Steps frames until at least `seconds` of game time have passed (or quit).
    void run(double seconds, float dt = -1);

    void record(bool on) { recording_ = on; }
    const std::vector<RecordedFrame>& recorded() const { return recordedFrames_; }
    // Plays back recorded frames instead of live input; live input resumes after the last one.
    void replay(std::vector<RecordedFrame> frames);
    // The same from a file, read a frame at a time as it is played.
    void replayFile(std::unique_ptr<ReplayReader> reader);
    bool replaying() const { return upcoming_.has_value(); }

    // A frame that shows what the last one showed is handed to the backend as unchanged (which may
    // leave the screen as it is), and when nothing is due the loop waits for input. Off: every
    // frame is drawn and presented, which is what a measure of the drawing wants.
    void keepStillFrames(bool on) { keepStill_ = on; }

    // Called with each key name pressed this frame, before the scene's frame.
    std::function<void(const std::string&)> onKey;
    // Called after drawing, with the frame's game time (for screenshots).
    std::function<void(double)> afterPresent;

    const PointerState& pointer() const { return pointer_; }

private:
    // What the camera shows, beside the draw list, that changes the pixels.
    struct View {
        bool present = false;
        Vec3 position;
        float rotation = 0;
        float halfHeight = 0;
        Vec2 screen;
        bool operator==(const View&) const = default;
    };
    static View viewOf(const Camera* camera);
    void draw(float dt, const InputFrame& in);
    bool quiet(const InputFrame& in) const;

    Backend& backend_;
    Scene& scene_;
    PointerState pointer_;
    bool recording_ = false;
    std::vector<RecordedFrame> recordedFrames_;
    std::function<bool(RecordedFrame&)> replaySource_;
    std::optional<RecordedFrame> upcoming_;  // the next frame to replay
    std::vector<PointerEvent> deferred_;     // events after a release that came in the frame of its press
    bool keepStill_ = true;
    bool shown_ = false;  // a frame has been presented: shownList_ and shownView_ hold it
    DrawList shownList_;
    DrawList list_;  // the frame being drawn
    View shownView_;
};

}  // namespace engine
