// The click a button makes when pressed, served by whoever owns the game's sound effects.
#pragma once

namespace moonshift {

// Looked up as a scene service by every button; without one, buttons press silently.
class ButtonSound {
public:
    virtual ~ButtonSound() = default;
    virtual void playButtonSound() = 0;
};

}  // namespace moonshift
