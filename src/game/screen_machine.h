// The screens of the game and the changes between them, as an explicit state machine. A change asked
// for while another runs waits for it to end, or is refused with a reason; none is ever dropped in
// silence, and every screen has a way on.
#pragma once

#include <optional>
#include <string>

namespace game {

enum class Screen { none, intro, starMap, level };
const char* screenName(Screen screen);  // "nothing", "the intro", "the star map", "a level"

struct ScreenRequest {
    enum class Kind {
        startUp,         // nothing yet -> the star map (the opening glide)
        openLevel,       // the star map -> a planet's level
        openRandomMode,  // the star map, or a level of the mode -> the mode's next level
        openDaily,       // the star map -> today's board
        openBoard,       // the star map -> a board by its code
        nextLevel,       // a level -> the next one (or the star map, or the intro, as the level says)
        restartLevel,    // a level -> the same level from its start
        backToStarMap,   // a level -> the star map
        openIntro,       // the star map -> the intro
        introToLevel,    // the intro -> the first tutorial level
        backToIntro,     // a tutorial level -> the intro
        leaveIntro,      // the intro or one of its tutorial levels (the launch, or a skip) -> the star map
    };
    Kind kind = Kind::startUp;
    int level = -1;        // openLevel, introToLevel: the level's number
    bool byPlayer = true;  // a tap or a key; the game's own requests (the tutorial chain, the
                           // launch's end) never give way to a player's

    friend bool operator==(const ScreenRequest&, const ScreenRequest&) = default;
};
const char* requestName(ScreenRequest::Kind kind);  // "start up", "open a level", ...
// The screen a request leads to (a next level may end on the star map or the intro instead; the
// change says so when it finishes).
Screen destinationOf(ScreenRequest::Kind kind);

struct ScreenDecision {
    enum class Verdict { started, queued, refused };
    Verdict verdict = Verdict::refused;
    ScreenRequest request;
    std::string reason;  // why it waits or was refused; empty when it started

    bool started() const { return verdict == Verdict::started; }
};

class ScreenMachine {
public:
    // The screen on show; while a change runs, the one it is leaving.
    Screen screen() const { return screen_; }
    bool changing() const { return underWay_.has_value(); }
    const std::optional<ScreenRequest>& underWay() const { return underWay_; }
    const std::optional<ScreenRequest>& waiting() const { return waiting_; }

    // The first screen, shown with no change (a first start opens on the intro); only while nothing
    // is on screen and nothing under way.
    void begin(Screen first);
    // Started (the caller runs the change and calls finish), queued behind the change under way,
    // or refused with the reason.
    ScreenDecision request(const ScreenRequest& request);
    // What `request` would be told now, changing nothing: a button shows its press by it.
    ScreenDecision preview(const ScreenRequest& request) const;
    // The change under way has ended with `now` on screen. A waiting request is decided again for
    // the new screen: the decision is returned (started: the caller runs it; refused: why).
    std::optional<ScreenDecision> finish(Screen now);

private:
    // Empty when `kind` may start from `from`; else why not.
    static std::string refusalFrom(Screen from, ScreenRequest::Kind kind);

    Screen screen_ = Screen::none;
    std::optional<ScreenRequest> underWay_;
    std::optional<ScreenRequest> waiting_;
};

}  // namespace game
