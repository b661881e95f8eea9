/*
 * Decides which screen change may run, holding at most one under way and one waiting. request()
 * takes its answer from preview() and fills the matching slot; the caller runs a started change
 * and reports its end through finish(), which frees the slot and decides the waiting request again
 * from the new screen. Until finish() is called, further requests can only be queued or refused.
 */
#include "game/screen_machine.h"

namespace game {

using Kind = ScreenRequest::Kind;
using Verdict = ScreenDecision::Verdict;

const char* screenName(Screen screen) {
    switch (screen) {
        case Screen::none: return "nothing";
        case Screen::intro: return "the intro";
        case Screen::starMap: return "the star map";
        case Screen::level: return "a level";
    }
    return "?";
}

const char* requestName(Kind kind) {
    switch (kind) {
        case Kind::startUp: return "start up";
        case Kind::openLevel: return "open a level";
        case Kind::openRandomMode: return "open the random mode";
        case Kind::openDaily: return "open today's board";
        case Kind::openBoard: return "open a board by its code";
        case Kind::nextLevel: return "go on to the next level";
        case Kind::restartLevel: return "restart the level";
        case Kind::backToStarMap: return "go back to the star map";
        case Kind::openIntro: return "open the intro";
        case Kind::introToLevel: return "play the tutorial";
        case Kind::backToIntro: return "go back to the intro";
        case Kind::leaveIntro: return "leave the intro";
    }
    return "?";
}

Screen destinationOf(Kind kind) {
    switch (kind) {
        case Kind::startUp:
        case Kind::backToStarMap:
        case Kind::leaveIntro: return Screen::starMap;
        case Kind::openIntro:
        case Kind::backToIntro: return Screen::intro;
        case Kind::openLevel:
        case Kind::openRandomMode:
        case Kind::openDaily:
        case Kind::openBoard:
        case Kind::nextLevel:
        case Kind::restartLevel:
        case Kind::introToLevel: return Screen::level;
    }
    return Screen::none;
}

// Starts from not allowed, so a kind without a case is refused. The empty string is the yes that
// preview() turns into started; openLevel from the intro gives "cannot open a level from the
// intro".
std::string ScreenMachine::refusalFrom(Screen from, Kind kind) {
    bool allowed = false;
    switch (kind) {
        case Kind::startUp: allowed = from == Screen::none; break;
        case Kind::openLevel:
        case Kind::openDaily:
        case Kind::openBoard:
        case Kind::openIntro: allowed = from == Screen::starMap; break;
        case Kind::openRandomMode: allowed = from == Screen::starMap || from == Screen::level; break;
        case Kind::nextLevel:
        case Kind::restartLevel:
        case Kind::backToIntro: allowed = from == Screen::level; break;
        case Kind::backToStarMap: allowed = from == Screen::level || from == Screen::intro; break;
        case Kind::introToLevel: allowed = from == Screen::intro; break;
        // From the intro's own screen or from one of its tutorial levels, when the player skips it.
        case Kind::leaveIntro: allowed = from == Screen::intro || from == Screen::level; break;
    }
    if (allowed) return {};
    return std::string("cannot ") + requestName(kind) + " from " + screenName(from);
}

void ScreenMachine::begin(Screen first) {
    if (screen_ == Screen::none && !underWay_) screen_ = first;
}

ScreenDecision ScreenMachine::preview(const ScreenRequest& request) const {
    ScreenDecision d;
    d.request = request;
    // With nothing under way the current screen alone decides. waiting_ needs no look here: a
    // request is queued only while a change runs, and finish() empties both slots.
    if (!underWay_) {
        d.reason = refusalFrom(screen_, request.kind);
        if (d.reason.empty()) d.verdict = Verdict::started;
        return d;
    }
    // Equality covers the kind, the level and byPlayer, so a second tap on the same planet ends
    // here, while level 4 asked for during the change to level 3 goes on to the rules for waiting.
    if (*underWay_ == request) {
        d.reason = std::string("already under way: ") + requestName(request.kind);
        return d;
    }
    // The waiting request gives way only when it is a player's and the new one is the game's own.
    // With a player's restartLevel waiting, a player's backToStarMap is refused, but a nextLevel
    // with byPlayer false takes its place.
    if (waiting_ && (waiting_ == request || !waiting_->byPlayer || request.byPlayer)) {
        d.reason = std::string("another change already waits: ") + requestName(waiting_->kind);
        return d;
    }
    // Whether the request fits the screen is not checked yet: the screen it would start from is
    // known only at finish().
    d.verdict = Verdict::queued;
    d.reason = std::string("waits for the change under way: ") + requestName(underWay_->kind);
    // A request of the game's own replaces a player's that waits: the game's must not be lost.
    if (waiting_) d.reason += std::string(" (in place of the player's: ") + requestName(waiting_->kind) + ")";
    return d;
}

ScreenDecision ScreenMachine::request(const ScreenRequest& request) {
    ScreenDecision d = preview(request);
    // This cannot overwrite a running change, because preview() answers started only while
    // underWay_ is empty. A refusal leaves both slots as they were.
    if (d.started()) underWay_ = request;
    else if (d.verdict == Verdict::queued) waiting_ = request;
    return d;
}

std::optional<ScreenDecision> ScreenMachine::finish(Screen now) {
    screen_ = now;
    underWay_.reset();
    if (!waiting_) return std::nullopt;
    // Copied out before the slot is emptied. Both slots must be empty by the call of request()
    // below, or it could not start this one.
    const ScreenRequest next = *waiting_;
    waiting_.reset();
    // A way out to the screen now shown has nothing left to do.
    const bool leadsOut = next.kind == Kind::leaveIntro || next.kind == Kind::backToStarMap ||
                          next.kind == Kind::backToIntro || next.kind == Kind::openIntro;
    // The verdict stays at its default, refused. A waiting backToStarMap whose nextLevel ended on
    // the star map is answered "already on the star map", not with the "cannot" text of
    // refusalFrom().
    if (leadsOut && destinationOf(next.kind) == now) {
        ScreenDecision done;
        done.request = next;
        done.reason = std::string("already on ") + screenName(now);
        return done;
    }
    return request(next);
}

}  // namespace game
