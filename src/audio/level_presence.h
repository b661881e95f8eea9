// Whether a level is on screen, which the music asks when it is unmuted.
#pragma once

namespace moonshift {

// Served by the screen flow (a scene service); without one, the music takes it that no level is shown.
class LevelPresence {
public:
    virtual ~LevelPresence() = default;
    virtual bool levelShown() const = 0;
};

}  // namespace moonshift
