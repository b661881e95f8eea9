// What a tutorial level asks of the tutorial that comes with it: begin the texts once the board is
// built, and go on once the board is solved. The tutorial sits above the board and serves this.
#pragma once

#include "engine/time/routine.h"

namespace moonshift {

class LevelTutorial {
public:
    virtual ~LevelTutorial() = default;
    // The board is built: the first text follows and lets play begin in its own time.
    virtual void startSequence() = 0;
    // The board is solved: the closing text, if any, then on to what follows; run by the level.
    virtual engine::Routine loadNextTutorial() = 0;
};

}  // namespace moonshift
