// What the star map asks of the screen flow above it: start a level, today's board or the random mode, move the
// map, and whether a change of screen is under way.
#pragma once

#include "game/screen_machine.h"

namespace moonshift {

class LevelButton;
class ModeSelect;

// Served by the screen flow (a scene service); without one, level buttons do nothing and the map drags freely.
class LevelLauncher {
public:
    virtual ~LevelLauncher() = default;
    // Asks for the change of screen to the button's level: it starts, waits for the change under
    // way, or is refused with the reason.
    virtual game::ScreenDecision play(LevelButton& button) = 0;
    // The same for the next level of the mode.
    virtual game::ScreenDecision playMode(ModeSelect& mode) = 0;
    // The same for today's board; refused where nothing opens it.
    virtual game::ScreenDecision playDaily() {
        game::ScreenDecision none;
        none.request = {game::ScreenRequest::Kind::openDaily};
        none.reason = "nothing here opens today's board";
        return none;
    }
    // Sends the star map's follow target to `height`; the map glides after it.
    virtual void moveStarMapTo(float height) { (void)height; }
    // True while a change of screen runs; the star map's drag holds still meanwhile.
    virtual bool changingScreen() const = 0;
    // What a request would be told now, changing nothing; a launcher without a screen machine takes
    // every one.
    virtual game::ScreenDecision preview(const game::ScreenRequest& request) const {
        return {game::ScreenDecision::Verdict::started, request, {}};
    }
};

}  // namespace moonshift
