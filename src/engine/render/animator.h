// A small animator: boolean flags select looping procedural motions of the object's local
// transform (bob, sway, rock, pulse, ...), played around where the object rests.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace engine {

// Show: the child named `target` is active exactly while the clip's condition holds.
enum class MotionKind { None, Bob, Sway, Rock, Pulse, Squash, Show };

// One looping motion, played while `flag` has the value `when` (an empty flag: always).
struct AnimatorClip {
    std::string flag;
    bool when = true;
    MotionKind motion = MotionKind::None;
    float amplitude = 0.1f;  // world units, degrees or scale fraction
    float period = 1.0f;     // seconds per cycle
    std::string target;      // child name, for Show
};

class Animator : public Component {
public:
    MOONSHIFT_COMPONENT(Animator)
    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    void setBool(const std::string& flag, bool value) { flags_[flag] = value; }
    bool getBool(const std::string& flag) const;

    // Switching off freezes the motion where the object rests; on again starts from its rest.
    void setPlaying(bool on);
    bool playing() const { return playing_; }

    std::vector<AnimatorClip> clips;
    std::vector<std::string> flagNames;  // flags known from scene data, all false at start
    // Seconds between poses (0: a pose every frame). A small motion stepped this way leaves the
    // frames in between unchanged, so they cost nothing to show.
    float step = 0;

private:
    void applyRest();
    Routine wakeForSteps();
    std::map<std::string, bool> flags_;
    bool playing_ = true;
    bool hasRest_ = false;
    Vec3 restPosition_;
    float restRotation_ = 0;
    Vec3 restScale_{1, 1, 1};
    float phase_ = 0;
    double posedAt_ = -1;             // the step of the clock whose pose is shown, when stepping
    std::uint64_t playingClips_ = 0;  // one bit per motion clip playing at the last update
};

}  // namespace engine
