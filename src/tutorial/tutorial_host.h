// What the tutorials ask of the screen flow above them: go on after a tutorial level, take the intro
// into the tutorial levels and out to the star map, and open the intro from the star map.
#pragma once

namespace moonshift {

class LevelButton;
class TutorialIntro;

// Served by the screen flow (a scene service).
class TutorialHost {
public:
    virtual ~TutorialHost() = default;
    // A tutorial level is done: the next one of the chain, or back to the intro after the last.
    virtual void continueTutorial() = 0;
    // The intro goes into the tutorial levels: it is remembered so that the game can come back to it.
    virtual void playFromIntro(TutorialIntro& intro, LevelButton& first) = 0;
    // The intro again from the star map (after the change of screen under way, if any).
    virtual void openIntro() = 0;
    // The end of the intro: to the star map, which is set up afresh; the intro goes.
    virtual void leaveIntro() = 0;
    // A player who has seen the intro before leaves it early, from its screen or one of its tutorial
    // levels, as its end would.
    virtual void skipIntro() = 0;
};

}  // namespace moonshift
