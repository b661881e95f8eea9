// The screens and their changes: a request made during a change waits or is refused with a reason,
// never dropped in silence.
#include "game/screen_machine.h"

#include <gtest/gtest.h>

namespace {

using game::Screen;
using game::ScreenMachine;
using game::ScreenRequest;
using Kind = ScreenRequest::Kind;
using Verdict = game::ScreenDecision::Verdict;

// Brings a new machine to rest on the given screen. Finish takes the screen that was reached from
// its caller, so one start up can end on any of them. For none the machine is returned untouched,
// as it begins there.
ScreenMachine on(Screen screen) {
    ScreenMachine m;
    if (screen == Screen::none) return m;
    m.request({Kind::startUp});
    m.finish(screen);
    return m;
}

// Each case starts from rest, so a request either starts or is refused, and nothing can be queued.
// The three checks belong together: a request that starts carries no reason and leaves a change
// under way, while a refused one gives its reason and leaves the machine at rest.
TEST(ScreenMachine, WhichChangeMayStartFromWhichScreen) {
    struct Case {
        Screen from;
        Kind kind;
        bool starts;
    };
    const Case cases[] = {
        {Screen::none, Kind::startUp, true},           {Screen::starMap, Kind::startUp, false},
        {Screen::starMap, Kind::openLevel, true},      {Screen::level, Kind::openLevel, false},
        {Screen::starMap, Kind::openRandomMode, true}, {Screen::level, Kind::openRandomMode, true},
        {Screen::intro, Kind::openRandomMode, false},  {Screen::level, Kind::nextLevel, true},
        {Screen::starMap, Kind::nextLevel, false},     {Screen::level, Kind::restartLevel, true},
        {Screen::starMap, Kind::restartLevel, false},  {Screen::level, Kind::backToStarMap, true},
        {Screen::intro, Kind::backToStarMap, true},    {Screen::starMap, Kind::backToStarMap, false},
        {Screen::starMap, Kind::openIntro, true},      {Screen::level, Kind::openIntro, false},
        {Screen::intro, Kind::introToLevel, true},     {Screen::starMap, Kind::introToLevel, false},
        {Screen::level, Kind::backToIntro, true},      {Screen::intro, Kind::leaveIntro, true},
        {Screen::level, Kind::leaveIntro, true},  // a tutorial level of the intro, skipped
        {Screen::starMap, Kind::leaveIntro, false},    {Screen::starMap, Kind::openDaily, true},
        {Screen::level, Kind::openDaily, false},       {Screen::intro, Kind::openDaily, false},
        {Screen::starMap, Kind::openBoard, true},      {Screen::level, Kind::openBoard, false},
        {Screen::none, Kind::openBoard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::requestName(c.kind)) + " from " + game::screenName(c.from));
        ScreenMachine m = on(c.from);
        const game::ScreenDecision d = m.request({c.kind, 3});
        EXPECT_EQ(d.started(), c.starts);
        EXPECT_EQ(d.reason.empty(), c.starts);
        EXPECT_EQ(m.changing(), c.starts);
    }
}

// Finish does more than record the new screen: it takes the waiting request, starts it and returns
// that decision. The caller acts on the returned decision and need not ask again; by then
// openLevel is already the change under way, with its level 4 kept.
TEST(ScreenMachine, APlanetTappedDuringTheOpeningGlideOpensWhenItEnds) {
    ScreenMachine m;
    ASSERT_TRUE(m.request({Kind::startUp}).started());
    const game::ScreenDecision tapped = m.request({Kind::openLevel, 4});
    EXPECT_EQ(tapped.verdict, Verdict::queued);
    EXPECT_NE(tapped.reason.find("start up"), std::string::npos) << tapped.reason;
    const auto next = m.finish(Screen::starMap);
    ASSERT_TRUE(next.has_value());
    EXPECT_TRUE(next->started());
    EXPECT_EQ(next->request.level, 4);
    EXPECT_EQ(m.underWay()->kind, Kind::openLevel);
}

TEST(ScreenMachine, APreviewTellsWhatARequestWouldBeToldAndChangesNothing) {
    ScreenMachine m;
    ASSERT_TRUE(m.request({Kind::startUp}).started());
    const ScreenRequest planet{Kind::openLevel, 4};
    const ScreenRequest other{Kind::openLevel, 5};
    // Each preview, then the request itself: the same verdict and reason.
    for (const auto& [asked, verdict] : {std::pair{planet, Verdict::queued}, std::pair{planet, Verdict::refused},
                                         std::pair{other, Verdict::refused}}) {
        // A copy, taken before the preview, so that a preview which filled or emptied the waiting
        // place would be noticed.
        const std::optional<ScreenRequest> waitingBefore = m.waiting();
        const game::ScreenDecision seen = m.preview(asked);
        EXPECT_EQ(m.waiting(), waitingBefore);
        const game::ScreenDecision told = m.request(asked);
        EXPECT_EQ(seen.verdict, verdict);
        EXPECT_EQ(told.verdict, verdict);
        EXPECT_EQ(seen.reason, told.reason);
    }
    EXPECT_EQ(m.waiting(), planet);
    const ScreenMachine idle = on(Screen::starMap);
    EXPECT_TRUE(idle.preview(other).started());
    EXPECT_FALSE(idle.changing());
}

// The third field of a request, false here, marks it as the game's own and not the player's. Such
// a request takes the waiting place even from a player's tap that got there first, because the
// game would not ask a second time.
TEST(ScreenMachine, TheGamesOwnRequestsAreNeverLostToAChangeUnderWay) {
    // The tutorial chain asks for its next level while a restart runs and a player's tap waits.
    ScreenMachine chain = on(Screen::level);
    ASSERT_TRUE(chain.request({Kind::restartLevel}).started());
    ASSERT_EQ(chain.request({Kind::backToStarMap}).verdict, Verdict::queued);
    const game::ScreenDecision own = chain.request({Kind::nextLevel, -1, false});
    EXPECT_EQ(own.verdict, Verdict::queued);
    EXPECT_NE(own.reason.find("in place of the player's"), std::string::npos) << own.reason;
    // A player's tap cannot push it out again.
    EXPECT_EQ(chain.request({Kind::backToStarMap}).verdict, Verdict::refused);
    // One waiting place means one follower: the next level starts, and the player's earlier
    // request for the star map is gone.
    const auto next = chain.finish(Screen::level);
    ASSERT_TRUE(next.has_value());
    EXPECT_TRUE(next->started());
    EXPECT_EQ(next->request.kind, Kind::nextLevel);

    // The launch's way out to the star map, asked for while the intro's own change runs.
    ScreenMachine launch = on(Screen::intro);
    ASSERT_TRUE(launch.request({Kind::backToStarMap}).started());
    EXPECT_EQ(launch.request({Kind::leaveIntro, -1, false}).verdict, Verdict::queued);
    // The change ends back on the intro, where leaveIntro is allowed. Had it ended on the star
    // map, the waiting request would be refused.
    const auto after = launch.finish(Screen::intro);
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(after->started());
    EXPECT_EQ(after->request.kind, Kind::leaveIntro);
}

// Covers three separate grounds for refusal: the same change is already running, another request
// holds the waiting place, and a waiting request no longer fits the screen that was reached.
TEST(ScreenMachine, RefusalsSayWhy) {
    ScreenMachine m = on(Screen::level);
    ASSERT_TRUE(m.request({Kind::nextLevel}).started());
    const game::ScreenDecision twice = m.request({Kind::nextLevel});
    EXPECT_EQ(twice.verdict, Verdict::refused);
    EXPECT_NE(twice.reason.find("already under way"), std::string::npos) << twice.reason;
    ASSERT_EQ(m.request({Kind::restartLevel}).verdict, Verdict::queued);
    const game::ScreenDecision third = m.request({Kind::backToStarMap});
    EXPECT_EQ(third.verdict, Verdict::refused);
    EXPECT_NE(third.reason.find("already waits"), std::string::npos) << third.reason;
    // The next level turned out to be the star map: the waiting restart no longer applies, and says so.
    const auto next = m.finish(Screen::starMap);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->verdict, Verdict::refused);
    EXPECT_NE(next->reason.find("from the star map"), std::string::npos) << next->reason;
    // The refused request is not kept for later: the machine is at rest and open to new requests.
    EXPECT_FALSE(m.changing());
    EXPECT_EQ(m.screen(), Screen::starMap);
}

// Guards against a screen the player could not get out of. The list of kinds is written by hand,
// so a new kind is tried here once it is added to it.
TEST(ScreenMachine, EveryScreenHasAWayOn) {
    const Kind all[] = {Kind::startUp,      Kind::openLevel,     Kind::openRandomMode, Kind::nextLevel,
                        Kind::restartLevel, Kind::backToStarMap, Kind::openIntro,      Kind::introToLevel,
                        Kind::backToIntro,  Kind::leaveIntro,    Kind::openDaily,      Kind::openBoard};
    for (const Screen s : {Screen::none, Screen::intro, Screen::starMap, Screen::level}) {
        SCOPED_TRACE(game::screenName(s));
        int ways = 0;
        for (const Kind k : all) {
            // A new machine for each kind, since a request that starts leaves a change under way
            // and the next kind would be queued or refused.
            ScreenMachine m = on(s);
            // Starting is not enough: a change whose destination is the same screen is no way out,
            // so it is not counted.
            if (m.request({k, 1}).started() && game::destinationOf(k) != s) ++ways;
        }
        EXPECT_GT(ways, 0);
    }
}

}  // namespace
