// The three awards of a solved level: solved at all, within its time, within its steps.
#pragma once

namespace game {

struct Awards {
    bool completed = false;
    bool inTime = false;
    bool inSteps = false;

    friend bool operator==(const Awards&, const Awards&) = default;
    // Each award that either holds: awards add up, a later play never takes one back.
    Awards operator|(const Awards& other) const {
        return {completed || other.completed, inTime || other.inTime, inSteps || other.inSteps};
    }
    int count() const { return (completed ? 1 : 0) + (inTime ? 1 : 0) + (inSteps ? 1 : 0); }
};

}  // namespace game
