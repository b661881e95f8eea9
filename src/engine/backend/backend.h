// What the frame loop needs from a platform: input, a screen to draw on, sound, screenshots.
#pragma once

#include <string>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/render/draw_list.h"

namespace engine {

class AudioDevice;
class Camera;

struct InputFrame {
    std::vector<PointerEvent> pointer;  // in the order they happened
    std::vector<std::string> keys;      // keys pressed, by SDL-style name ("R", "Escape", ...)
    bool quit = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual InputFrame poll() = 0;
    virtual Vec2 screenSize() const = 0;  // pixels
    // Draws the frame as the camera sees it (a missing camera draws the background only).
    virtual void present(const DrawList& list, const Camera* camera) = 0;
    virtual AudioDevice& audio() = 0;
    // Saves the frame last presented as PNG; false with a log line when it cannot.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Seconds since the last call, for real-time play (a fixed step elsewhere).
    virtual float frameTime() = 0;
};

}  // namespace engine
