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
    // The frame shows exactly what the last presented one showed. A backend that draws for a person
    // may leave the screen as it is; by default it is drawn again, so tests see every frame.
    virtual void presentAgain(const DrawList& list, const Camera* camera) { present(list, camera); }
    // Something outside the draw list changed how a frame looks (a font the page fetched arrived),
    // so the next frame is drawn even if it lists what the last one showed. Asked once a frame.
    virtual bool takeLookChanged() { return false; }
    // Nothing on screen will change for `seconds` unless input comes: a backend on real time may
    // wait that long, returning as soon as input arrives. By default it returns at once.
    virtual void waitForInput(double seconds) { (void)seconds; }
    virtual AudioDevice& audio() = 0;
    // Saves the frame last presented as PNG; false with a log line when it cannot.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Seconds since the last call, for real-time play (a fixed step elsewhere).
    virtual float frameTime() = 0;
};

}  // namespace engine
