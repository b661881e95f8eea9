#include "engine/backend/frame_loop.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/input/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

namespace {

// Key names may hold spaces ("AC Back", "Left Shift"); in a replay file they are written with
// spaces (and the escape character itself) as %XX, so each name stays one word.
std::string encodeKey(const std::string& name) {
    std::string out;
    for (const char c : name) {
        if (c == ' ' || c == '%' || static_cast<unsigned char>(c) < 0x20) {
            static const char* const kHex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A "%" not followed by two hex digits stands for itself.
std::string decodeKey(const std::string& word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && i + 2 < word.size() && hexDigit(word[i + 1]) >= 0 && hexDigit(word[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(word[i + 1]) * 16 + hexDigit(word[i + 2]));
            i += 2;
        } else {
            out += word[i];
        }
    }
    return out;
}

}  // namespace

bool FrameLoop::step(float dt) {
    InputFrame in = backend_.poll();
    float frameDt = dt >= 0 ? dt : backend_.frameTime();
    if (replaying()) {
        const RecordedFrame& r = replayFrames_[replayAt_++];
        frameDt = r.dt;
        in.pointer = r.pointer;
        in.keys = r.keys;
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

bool saveRecording(const std::string& path, const std::vector<RecordedFrame>& frames) {
    std::ofstream out(path);
    if (!out) return false;
    out << "moonshift-replay 1\n";
    out.precision(9);
    for (const auto& f : frames) {
        out << f.dt;
        for (const auto& e : f.pointer) {
            const char k = e.kind == PointerEvent::Kind::Down ? 'd' : e.kind == PointerEvent::Kind::Up ? 'u' : 'm';
            out << ' ' << k << ' ' << e.position.x << ' ' << e.position.y;
        }
        for (const auto& k : f.keys) out << " k " << encodeKey(k);
        out << '\n';
    }
    return static_cast<bool>(out);
}

std::vector<RecordedFrame> loadRecording(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot open the replay file");
    std::string line;
    if (!std::getline(in, line) || line != "moonshift-replay 1")
        throw std::runtime_error(path + ": line 1: not a replay file (expected \"moonshift-replay 1\")");
    std::vector<RecordedFrame> frames;
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream ls(line);
        RecordedFrame f;
        auto bad = [&](const std::string& what) {
            return std::runtime_error(path + ": line " + std::to_string(lineNo) + ": " + what);
        };
        if (!(ls >> f.dt) || !(f.dt >= 0 && f.dt <= 1)) throw bad("expected a frame time between 0 and 1");
        std::string tok;
        while (ls >> tok) {
            if (tok == "k") {
                std::string name;
                if (!(ls >> name)) throw bad("a key without a name");
                f.keys.push_back(decodeKey(name));
            } else if (tok == "d" || tok == "m" || tok == "u") {
                PointerEvent e;
                e.kind = tok == "d"   ? PointerEvent::Kind::Down
                         : tok == "u" ? PointerEvent::Kind::Up
                                      : PointerEvent::Kind::Move;
                if (!(ls >> e.position.x >> e.position.y))
                    throw bad("a pointer event needs its position as two finite numbers (x y)");
                f.pointer.push_back(e);
            } else {
                throw bad("unknown entry \"" + tok + "\"");
            }
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

}  // namespace engine
