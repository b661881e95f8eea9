#include "engine/backend/web/web_backend.h"

#include <emscripten.h>

#include <utility>

#include "engine/backend/sdl/view_transform.h"
#include "engine/backend/web/browser.h"
#include "engine/backend/web/canvas_drawer.h"
#include "engine/backend/web/web_audio.h"
#include "engine/input/camera.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// A stall (a slow frame, a debugger) must not throw the game's timing forward; as on the desktop.
constexpr float kLongestFrame = 0.1f;

class WebBackend : public Backend {
public:
    explicit WebBackend(const WebOptions& options) : audio_(options.soundDirs), last_(moonshiftNow()) {}

    InputFrame poll() override {
        InputFrame frame;
        float x = 0, y = 0;
        // Drains the whole queue, since several events can arrive between two frames; their order
        // is kept.
        for (int kind; (kind = moonshiftNextPointer(&x, &y)) >= 0;) {
            const auto k = kind == 0   ? PointerEvent::Kind::Down
                           : kind == 2 ? PointerEvent::Kind::Up
                                       : PointerEvent::Kind::Move;
            frame.pointer.push_back({k, {x, y}});
        }
        char name[32];
        while (moonshiftNextKey(name, sizeof name) > 0) frame.keys.emplace_back(name);
        return frame;
    }

    Vec2 screenSize() const override {
        return {static_cast<float>(moonshiftScreenWidth()), static_cast<float>(moonshiftScreenHeight())};
    }

    void present(const DrawList& list, const Camera* camera) override {
        drawnSize_ = screenSize();
        drawn_ = true;
        if (camera) {
            const sdl::ViewTransform view = sdl::ViewTransform::of(*camera);
            drawer_.draw(list, &view, lookChanged_);
            if (moonshiftInspecting()) inspect(list, view);
        } else {
            drawer_.draw(list, nullptr, lookChanged_);
        }
        lookChanged_ = false;
    }

    // The canvas keeps its pixels from one animation frame to the next: a frame that shows what the
    // last one showed makes no canvas call, unless the canvas took a new size (which clears it).
    void presentAgain(const DrawList& list, const Camera* camera) override {
        if (!drawn_ || screenSize() != drawnSize_) present(list, camera);
    }

    // A language's font comes after the first frame, and most pictures just after it; what is drawn in
    // them changes when they arrive.
    bool takeLookChanged() override {
        const bool changed = moonshiftTakeLookArrived() != 0;
        // The same calls draw other pixels now: the next frame is drawn whole.
        lookChanged_ = lookChanged_ || changed;
        return changed;
    }

    AudioDevice& audio() override { return audio_; }

    bool saveScreenshot(const std::string& path) override {
        log("screenshot " + path + ": the browser takes screenshots of the page itself");
        return false;
    }

    float frameTime() override {
        const double now = moonshiftNow();
        float dt = static_cast<float>((now - last_) / 1000.0);
        // Updated before the hidden check, so time spent away is dropped for good and does not
        // turn up in the next frame.
        last_ = now;
        // Time spent in a hidden tab is no game time: the clock stands still while the player is away.
        if (moonshiftTakeWasHidden()) dt = 0;
        // A gap of 250 ms counts as 0.1 seconds, and a clock that steps back counts as 0.
        return dt < 0 ? 0 : dt > kLongestFrame ? kLongestFrame : dt;
    }

private:
    static void inspect(const DrawList& list, const sdl::ViewTransform& view) {
        moonshiftInspectBegin();
        for (const DrawItem& item : list.items) {
            const Vec2 at = view.toScreen(item.kind == DrawItem::Kind::Line ? item.from : item.position);
            moonshiftInspectItem(item.objectName.c_str(), static_cast<int>(item.kind), at.x, at.y,
                                 item.kind == DrawItem::Kind::Sprite ? item.picture.c_str() : item.text.c_str(),
                                 item.scale.x, item.scale.y, item.rotation, item.color.a);
        }
    }

    web::WebAudio audio_;
    web::CanvasDrawer drawer_;
    bool lookChanged_ = false;
    double last_;
    bool drawn_ = false;
    Vec2 drawnSize_;
};

void animationFrame(void* arg) {
    auto& frame = *static_cast<std::function<bool()>*>(arg);
    if (!frame) return;
    const double begun = emscripten_get_now();
    const bool more = frame();
    moonshiftFrameCost(emscripten_get_now() - begun);
    if (!more) {
        // Emptying the function frees what it captured, and any further callback stops at the
        // check above.
        frame = nullptr;
        emscripten_cancel_main_loop();
    }
}

}  // namespace

std::unique_ptr<Backend> createWebBackend(const WebOptions& options) { return std::make_unique<WebBackend>(options); }

// The final argument 1 makes Emscripten leave by throwing out of the caller, so control does not
// come back here; that is what [[noreturn]] relies on.
void runOnAnimationFrames(std::function<bool()> frame) {
    // Lives as long as the page: the browser calls it back after this call has left.
    auto* kept = new std::function<bool()>(std::move(frame));
    // 0 frames per second: the browser's own animation frames.
    emscripten_set_main_loop_arg(animationFrame, kept, 0, 1);
    __builtin_unreachable();
}

}  // namespace engine
