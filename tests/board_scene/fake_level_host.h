// A level host of the test's own, with no screen flow behind it: it keeps the calls a level makes on
// it, in order and with their arguments, and answers from its own state.
#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "board/level_host.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace fakehost {

using moonshift::CounterType;
using moonshift::LevelHost;

struct ShowCounters {
    CounterType counters;
    engine::Color color;
    friend bool operator==(const ShowCounters&, const ShowCounters&) = default;
};
struct HideCounters {
    friend bool operator==(const HideCounters&, const HideCounters&) = default;
};
struct ShowAwards {
    bool timeAward, stepsAward;
    friend bool operator==(const ShowAwards&, const ShowAwards&) = default;
};
struct RemoveAwards {
    friend bool operator==(const RemoveAwards&, const RemoveAwards&) = default;
};
struct ShakeCamera {
    float delay;
    friend bool operator==(const ShakeCamera&, const ShakeCamera&) = default;
};
struct MenuForPlay {
    friend bool operator==(const MenuForPlay&, const MenuForPlay&) = default;
};
struct MenuForEnd {
    friend bool operator==(const MenuForEnd&, const MenuForEnd&) = default;
};
struct ShowLevelName {
    std::string name;
    friend bool operator==(const ShowLevelName&, const ShowLevelName&) = default;
};

using Call = std::variant<ShowCounters, HideCounters, ShowAwards, RemoveAwards, ShakeCamera, MenuForPlay, MenuForEnd,
                          ShowLevelName>;

// Readable failure messages: each call as it would be written in code.
inline std::ostream& operator<<(std::ostream& out, const ShowCounters& c) {
    return out << "showCounters(" << static_cast<int>(c.counters) << ", {" << c.color.r << ", " << c.color.g << ", "
               << c.color.b << ", " << c.color.a << "})";
}
inline std::ostream& operator<<(std::ostream& out, const HideCounters&) { return out << "hideCounters()"; }
inline std::ostream& operator<<(std::ostream& out, const ShowAwards& c) {
    return out << "showAwards(" << std::boolalpha << c.timeAward << ", " << c.stepsAward << ")";
}
inline std::ostream& operator<<(std::ostream& out, const RemoveAwards&) { return out << "removeAwards()"; }
inline std::ostream& operator<<(std::ostream& out, const ShakeCamera& c) {
    return out << "shakeCamera(" << c.delay << ")";
}
inline std::ostream& operator<<(std::ostream& out, const MenuForPlay&) { return out << "menuForPlay()"; }
inline std::ostream& operator<<(std::ostream& out, const MenuForEnd&) { return out << "menuForEnd()"; }
inline std::ostream& operator<<(std::ostream& out, const ShowLevelName& c) {
    return out << "showLevelName(\"" << c.name << "\")";
}

// Internal linkage on purpose: clang 14 under the sanitizers cannot emit a coroutine that lives in an
// inline (COMDAT) function ("Cannot represent a difference across sections").
namespace {
engine::Routine waitFor(float delay) { co_await engine::wait(delay); }
}  // namespace

class FakeLevelHost : public LevelHost {
public:
    // The planet's place is an empty object of the scene at `planetAt`.
    FakeLevelHost(engine::Scene& scene, engine::Vec3 planetAt) : planetSpot_(&scene.create("Fake Planet Spot")) {
        planetSpot_->setPosition(planetAt);
    }

    std::vector<Call> calls;  // every command a level gave, oldest first; the questions are not kept

    // The calls from the `from`th on: what happened since a moment the test noted with calls.size().
    std::vector<Call> callsSince(std::size_t from) const {
        return from < calls.size() ? std::vector<Call>(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end())
                                   : std::vector<Call>{};
    }

    void showCounters(CounterType counters, engine::Color color) override {
        calls.emplace_back(ShowCounters{counters, color});
        countersShown_ = counters != CounterType::None;
    }
    void hideCounters() override {
        calls.emplace_back(HideCounters{});
        countersShown_ = false;
    }
    bool countersShown() const override { return countersShown_; }

    void showAwards(bool timeAward, bool stepsAward) override { calls.emplace_back(ShowAwards{timeAward, stepsAward}); }
    void removeAwards() override { calls.emplace_back(RemoveAwards{}); }

    engine::Routine shakeCamera(float delay) override {
        calls.emplace_back(ShakeCamera{delay});
        return waitFor(delay);
    }

    void menuForPlay() override { calls.emplace_back(MenuForPlay{}); }
    void menuForEnd() override { calls.emplace_back(MenuForEnd{}); }

    void showLevelName(const std::string& name) override { calls.emplace_back(ShowLevelName{name}); }
    engine::Object* planetSpot() const override { return planetSpot_; }

private:
    // The shake itself is the screen's; here the routine only takes its time.
    engine::Object* planetSpot_;
    bool countersShown_ = false;
};

}  // namespace fakehost
