#include "engine/backend/headless/headless_backend.h"

#include "engine/platform/log.h"

namespace engine {

InputFrame HeadlessBackend::poll() {
    InputFrame f;
    if (!script_.empty()) {
        f = std::move(script_.front());
        script_.pop_front();
    }
    f.quit = f.quit || quit_;
    return f;
}

void HeadlessBackend::present(const DrawList& list, const Camera*) {
    last_ = list;
    ++presented_;
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    log("headless backend: no pixels for a screenshot at " + path);
    return false;
}

// Each scripted event takes a frame of its own, so a tap is a down in one frame and an up in the next.
void HeadlessBackend::pointerDown(Vec2 s) { script_.push_back({{{PointerEvent::Kind::Down, s}}, {}, false}); }
void HeadlessBackend::pointerMove(Vec2 s) { script_.push_back({{{PointerEvent::Kind::Move, s}}, {}, false}); }
void HeadlessBackend::pointerUp(Vec2 s) { script_.push_back({{{PointerEvent::Kind::Up, s}}, {}, false}); }
void HeadlessBackend::key(const std::string& name) { script_.push_back({{}, {name}, false}); }

}  // namespace engine
