// The test backend: fixed frame steps, scripted pointer events, and a record of what was drawn
// and which sounds played. No window, no sound card, no sleeping.
#pragma once

#include <deque>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/headless/recording_audio.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2 screen = {540, 960}, float step = 1.0f / 60.0f) : screen_(screen), step_(step) {}

    InputFrame poll() override;
    Vec2 screenSize() const override { return screen_; }
    void present(const DrawList& list, const Camera* camera) override;
    AudioDevice& audio() override { return audio_; }
    bool saveScreenshot(const std::string& path) override;
    float frameTime() override { return step_; }

    // Scripting: events are handed out one frame at a time, in order.
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    void key(const std::string& name);
    void requestQuit() { quit_ = true; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    RecordingAudio& recordedAudio() { return audio_; }
    const DrawList& lastFrame() const { return last_; }
    int framesPresented() const { return presented_; }

private:
    Vec2 screen_;
    float step_;
    std::deque<InputFrame> script_;
    bool quit_ = false;
    RecordingAudio audio_;
    DrawList last_;
    int presented_ = 0;
};

}  // namespace engine
