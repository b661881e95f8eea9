// What the star map asks of the screen flow above it: start a level, and whether a change of screen is under way.
#pragma once

namespace moonshift {

class LevelButton;

// Served by the screen flow (a scene service); without one, level buttons do nothing and the map drags freely.
class LevelLauncher {
public:
    virtual ~LevelLauncher() = default;
    // Starts the change of screen to the button's level.
    virtual void play(LevelButton& button) = 0;
    // True while a change of screen runs; the star map's drag holds still meanwhile.
    virtual bool changingScreen() const = 0;
};

}  // namespace moonshift
