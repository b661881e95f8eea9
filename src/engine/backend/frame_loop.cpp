#include "engine/backend/frame_loop.h"

#include <algorithm>

#include "engine/input/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

void FrameLoop::replay(std::vector<RecordedFrame> frames) {
    auto held = std::make_shared<std::vector<RecordedFrame>>(std::move(frames));
    replaySource_ = [held, at = std::size_t{0}](RecordedFrame& frame) mutable {
        if (at >= held->size()) return false;
        frame = std::move((*held)[at++]);
        return true;
    };
    upcoming_.reset();
    RecordedFrame first;
    if (replaySource_(first)) upcoming_ = std::move(first);
}

void FrameLoop::replayFile(std::unique_ptr<ReplayReader> reader) {
    std::shared_ptr<ReplayReader> held(std::move(reader));
    replaySource_ = [held](RecordedFrame& frame) { return held->next(frame); };
    upcoming_.reset();
    RecordedFrame first;
    if (replaySource_(first)) upcoming_ = std::move(first);
}

bool FrameLoop::step(float dt) {
    InputFrame in = backend_.poll();
    float frameDt = dt >= 0 ? dt : backend_.frameTime();
    if (upcoming_) {
        RecordedFrame r = std::move(*upcoming_);
        upcoming_.reset();
        RecordedFrame following;
        if (replaySource_(following)) upcoming_ = std::move(following);
        frameDt = r.dt;
        in.pointer = std::move(r.pointer);
        in.keys = std::move(r.keys);
    }
    if (recording_) recordedFrames_.push_back({frameDt, in.pointer, in.keys});
    if (in.quit) return false;

    // A press and its release in one frame would hide one of them from the game: the release
    // (and whatever followed it) waits for the next frame.
    std::vector<PointerEvent> events = std::move(deferred_);
    deferred_.clear();
    events.insert(events.end(), in.pointer.begin(), in.pointer.end());
    bool pressed = false;
    std::size_t cut = events.size();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind == PointerEvent::Kind::Down) pressed = true;
        if (events[i].kind == PointerEvent::Kind::Up && pressed) {
            cut = i;
            break;
        }
    }
    deferred_.assign(events.begin() + static_cast<long>(cut), events.end());
    events.resize(cut);

    pointer_.down = pointer_.up = false;
    for (const PointerEvent& e : events) {
        pointer_.position = e.position;
        if (e.kind == PointerEvent::Kind::Down) {
            pointer_.down = true;
            pointer_.held = true;
        } else if (e.kind == PointerEvent::Kind::Up) {
            pointer_.up = pointer_.held || pointer_.down;
            pointer_.held = false;
        }
    }
    if (onKey)
        for (const auto& k : in.keys) onKey(k);

    scene_.frame(frameDt, pointer_, backend_.screenSize(), in.keys);
    draw(dt, in);
    return true;
}

FrameLoop::View FrameLoop::viewOf(const Camera* camera) {
    if (!camera) return {};
    return {true, camera->object().position(), camera->object().rotation(), camera->halfHeight, camera->screenSize};
}

bool FrameLoop::quiet(const InputFrame& in) const {
    return in.pointer.empty() && in.keys.empty() && deferred_.empty() && !pointer_.held;
}

void FrameLoop::draw(float dt, const InputFrame& in) {
    collectDrawList(scene_, list_);
    const Camera* camera = scene_.mainCamera();
    const View view = viewOf(camera);
    const bool lookChanged = backend_.takeLookChanged();
    const bool still = keepStill_ && shown_ && !lookChanged && view == shownView_ && list_ == shownList_;
    if (still) {
        backend_.presentAgain(list_, camera);
    } else {
        backend_.present(list_, camera);
        std::swap(shownList_, list_);  // the old one's storage is reused for the next frame
        shownView_ = view;
        shown_ = true;
    }
    if (afterPresent) afterPresent(scene_.clock().now);

    // Only a loop on real time may wait: a fixed step or a replay sets game time apart from it.
    // Running tweens, input and a held pointer keep the frames coming. Otherwise the loop sleeps
    // until a routine's wait ends, but never longer than an idle tick, so what the scene counts in
    // its own updates (a level's clock on screen) still shows within a twentieth of a second.
    constexpr double kIdleTick = 0.05;
    if (!still || dt >= 0 || replaying() || !quiet(in) || scene_.tweens().count() > 0) return;
    const double now = scene_.clock().now;
    const double wake = std::min(scene_.routines().nextWake(), now + kIdleTick);
    if (wake > now) backend_.waitForInput(wake - now);
}

void FrameLoop::run(double seconds, float dt) {
    const double end = scene_.clock().now + seconds - kTimeEpsilon;
    while (scene_.clock().now < end)
        if (!step(dt)) return;
}

}  // namespace engine
