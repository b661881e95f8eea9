// The counters shown during play: the clock's ticks in the last seconds, dimming below zero, which
// counters a level asks for, and the plus button that slides the pair out and back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "audio/sound_effects.h"
#include "board/level.h"
#include "board/palette.h"
#include "engine/audio/effects_player.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "flow/camera_rig.h"
#include "flow/counter.h"
#include "flow/counter_pair.h"
#include "flow/counter_toggle_button.h"
#include "flow/hud.h"
#include "flow/screen_flow.h"
#include "main_scene_fixture.h"

namespace {

// The alpha is 1, so comparing a colour with this one for equality also checks that the counter is
// not dimmed; a dimmed counter is compared with the same colour at alpha 0.2.
const engine::Color kLevelBlue{0.25f, 0.6f, 1.0f, 1.0f};

// A level that is only its clock and steps, the counter group with its two counters and plus button,
// three stand-alone counters, the palette and the effects.
class Counters : public ::testing::Test {
protected:
    // The harness is declared first and so destroyed last. The raw pointers below refer to objects
    // and components created in its scene; the fixture does not own them.
    engine::HeadlessHarness h;
    moonshift::ScreenFlow* flow = nullptr;
    moonshift::Hud* hud = nullptr;
    moonshift::Level* level = nullptr;
    moonshift::CounterPair* group = nullptr;
    moonshift::Counter* time = nullptr;
    moonshift::Counter* steps = nullptr;
    // Index 0 is the score, 1 the time and 2 the steps. hud->counters is filled in the same order,
    // and the tests rely on these indices.
    std::vector<moonshift::Counter*> standAlone;
    engine::Object* plus = nullptr;

    Counters() {
        engine::Scene& s = *h.scene;
        engine::Object& camera = s.create("Main Camera");
        camera.tag = "MainCamera";
        camera.localPosition = {0, 0, -50};
        // With the camera at y = 0, a half height of 10 puts the lower edge of the view at y =
        // -10. The pair's shown places at y = -8 are in view, its hidden places at y = -12 are
        // below the edge, and the plus button at y = -8 can be tapped in both states.
        camera.addComponent<engine::Camera>().halfHeight = 10;

        moonshift::Palette& palette = s.create("Palette").addComponent<moonshift::Palette>();
        // Eight default entries must exist before index 1 is written.
        palette.colors.assign(8, engine::Color{});
        palette.colors[1] = kLevelBlue;
        engine::Object& sounds = s.create("Sound Effects");
        sounds.addComponent<engine::EffectsPlayer>();
        // ticks() filters the recorded effects by this name, so the two strings must stay equal.
        sounds.addComponent<SoundEffects>().clockSound = "clock.ogg";

        engine::Object& levelObject = s.create("Level");
        level = &levelObject.addComponent<moonshift::Level>();
        level->normalLineColor = board::ColorType::Blue;
        engine::Object& flowObject = s.create("Screen Flow");
        flow = &flowObject.addComponent<moonshift::ScreenFlow>();
        hud = &flowObject.addComponent<moonshift::Hud>();
        flow->level = level;

        engine::Object& groupObject = s.create("Counters");
        group = &groupObject.addComponent<moonshift::CounterPair>();
        // counterObject() puts the text and the icon's sprite in place before the Counter is
        // added. The fixture does not assign the counter's text or sprite, although the tests read
        // both.
        time = &counterObject("Time", &groupObject).addComponent<moonshift::Counter>();
        time->countTime = true;
        steps = &counterObject("Steps", &groupObject).addComponent<moonshift::Counter>();
        steps->countSteps = true;
        plus = &s.create("Plus", &groupObject);
        plus->localPosition = {4, -8, 0};
        plus->addComponent<engine::CircleCollider>().radius = 0.6f;
        plus->addComponent<engine::SpriteRenderer>();
        plus->addComponent<moonshift::CounterToggleButton>().pair = group;
        engine::Object& bar = s.create("Bar", plus);
        // The bar is the upright stroke of the sign: at scale 0 the button reads minus while the
        // pair is out, at scale 1 it reads plus once the pair is slid away.
        bar.localScale.y = 0;
        bar.addComponent<engine::SpriteRenderer>();
        // The first two entries match the position lists by index, time at 0 and steps at 1. The
        // button comes last and has no position there, since it stays where it is when the pair
        // slides.
        group->objects = {&time->object(), &steps->object(), plus};
        group->positionsShow = {{-4, -8}, {-2, -8}};
        group->positionsHide = {{-4, -12}, {-2, -12}};
        group->plusLineSprite = &bar;
        group->plusSprite = plus->getComponent<engine::SpriteRenderer>();
        // The two counters of the group know their pair. The three stand-alone ones are left
        // without one, and the tests expect other tick volumes from them.
        time->pair = group;
        steps->pair = group;
        for (const char* name : {"Score", "Mode Time", "Mode Steps"}) {
            engine::Object& o = counterObject(name, nullptr);
            // The stand-alone counters start hidden, so a test sees one only after showCounters()
            // has turned it on.
            o.setActive(false);
            standAlone.push_back(&o.addComponent<moonshift::Counter>());
        }
        // The score counter at index 0 gets neither flag.
        standAlone[1]->countTime = true;
        standAlone[2]->countSteps = true;
        hud->counterPair = group;
        hud->counters = {standAlone[0], standAlone[1], standAlone[2]};
    }

    engine::Object& counterObject(const std::string& name, engine::Object* parent) {
        engine::Object& o = h.scene->create(name, parent);
        o.addComponent<engine::TextRenderer>();
        h.scene->create(name + " Icon", &o).addComponent<engine::SpriteRenderer>();
        return o;
    }

    // The level shows a one-robot board with these steps and seconds left and nothing used.
    void setLeft(int stepsLeft, float seconds) {
        // The whole play state is replaced, so whatever was used up before is gone. A clock that
        // is already running goes on from the new seconds. To change one value alone, pass the
        // level's current value for the other.
        board::PlayState state(board::Board{{{board::ColorType::NONE, {}, {}}, {board::ColorType::Blue, {}, {}}}},
                               {board::kNoRobot, 1});
        state.setBudget({stepsLeft, seconds});
        level->setPlayState(std::move(state));
    }
    void startClock(float seconds) {
        // The steps left are read from the old state before it is replaced, so starting the clock
        // does not change them. The budget has to be in place before beginPlay() sets the clock
        // going.
        setLeft(level->currentSteps(), seconds);
        level->session()->beginPlay();
    }
    // The list is cumulative: it holds each tick since the audio record began, not those of the
    // last frame. Callers compare its size to find new ones.
    std::vector<engine::AudioEvent> ticks() { return h.audio().effects("clock.ogg"); }
    const std::string& shown(const moonshift::Counter* c) const { return c->text->text; }
};

}  // namespace

TEST_F(Counters, AThirtySecondLevelTicksAt5To0WithRisingVolumeAndNeverAtTheStart) {
    hud->showCounters(moonshift::CounterType::Both, kLevelBlue);
    startClock(30);
    // Shown before the clock runs, as while the pieces drop in: the starting value makes no tick.
    level->session()->pause();
    h.frames(3);
    EXPECT_EQ(shown(time), "30");
    EXPECT_TRUE(ticks().empty());
    level->session()->beginPlay();
    std::vector<std::string> tickedAt;
    std::size_t heard = 0;
    // The loop runs half a second past zero, so an extra tick on the way below zero would be
    // caught too.
    while (level->currentTime() > -0.5f) {
        h.frames(1);
        // Stepping one frame at a time pairs a tick with the number on display when it sounded.
        // Seconds are cut to whole numbers, so the first tick comes as the clock drops just under
        // 6 s and shows 5, the last just under 1 s and shows 0.
        if (ticks().size() > heard) {
            heard = ticks().size();
            tickedAt.push_back(shown(time));
        }
    }
    EXPECT_EQ(tickedAt, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    const auto all = ticks();
    // Two ticks within one frame would add a single entry to tickedAt, so the number of events is
    // checked as well.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_NEAR(all.front().volume, 0.2f, 0.01f);
    EXPECT_NEAR(all.back().volume, 0.7f, 0.01f);
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GT(all[i].volume, all[i - 1].volume);
}

TEST_F(Counters, SlidOutTheTimeCounterKeepsCountingInSilence) {
    hud->showCounters(moonshift::CounterType::Both, kLevelBlue);
    // The flag is set directly, without the slide, which shows that the flag by itself silences
    // the clock.
    group->showingCounters = false;
    startClock(6);
    // From 6 s down to 0.5 s the clock passes all six changes, 5 to 0, that would tick if the pair
    // were out.
    h.seconds(5.5);
    EXPECT_EQ(shown(time), "0");
    EXPECT_TRUE(ticks().empty());
}

TEST_F(Counters, BelowZeroACounterKeepsItsLastNumberDimsAndFreezesUntilEnabled) {
    hud->showCounters(moonshift::CounterType::Both, kLevelBlue);
    startClock(5);
    // Zero steps left is the edge case: the steps counter must stay bright at 0 and dim only below
    // it.
    setLeft(0, level->currentTime());
    // This takes the clock to about -0.2 s. The counter keeps the 0 it showed last and shows no
    // negative number.
    h.seconds(5.2);
    EXPECT_TRUE(time->disabled);
    EXPECT_EQ(shown(time), "0");
    EXPECT_EQ(time->text->color, kLevelBlue.withAlpha(0.2f));
    EXPECT_EQ(time->sprite->color, kLevelBlue.withAlpha(0.2f));
    EXPECT_FALSE(steps->disabled);
    setLeft(-1, level->currentTime());
    h.frames(1);
    EXPECT_TRUE(steps->disabled);
    EXPECT_EQ(shown(steps), "0");
    EXPECT_EQ(steps->text->color.a, 0.2f);
    // Frozen: a later value is not shown until the next GetCounter.
    setLeft(level->currentSteps(), 20);
    h.frames(2);
    EXPECT_EQ(shown(time), "0");
    // Showing the counters again lifts the freeze. The clock was set to 20 s and has run for three
    // frames by the time the text is read, so about 19.95 is cut to 19.
    hud->showCounters(moonshift::CounterType::Both, kLevelBlue);
    h.frames(1);
    EXPECT_FALSE(time->disabled);
    EXPECT_EQ(time->text->color.a, 1.0f);
    EXPECT_EQ(shown(time), "19");
}

TEST_F(Counters, AStandAloneTimeCounterTicksAtEverySecondItCanBeHeard) {
    hud->showCounters(moonshift::CounterType::TimeAndScore, kLevelBlue);
    startClock(15);
    h.seconds(15.2);
    // t / -14 + 0.8 is above zero from 11.2 s left on: the ticks are those of 10 down to 0.
    const auto all = ticks();
    // At the change from 12 to 11 the clock has 12 s left, and 12 / -14 + 0.8 is about -0.06, so
    // nothing sounds. At 11 s left the result is about 0.01, which gives the first of eleven
    // ticks.
    ASSERT_EQ(all.size(), 11u);
    EXPECT_NEAR(all.front().volume, 11.0f / -14.0f + 0.8f, 0.01f);
    EXPECT_NEAR(all.back().volume, 1.0f / -14.0f + 0.8f, 0.01f);
}

TEST_F(Counters, EachCounterTypeShowsExactlyItsCountersWhateverTheLevelBeforeShowed) {
    struct Case {
        moonshift::CounterType type;
        bool groupShown;
        bool score, time, steps;  // stand-alone counters shown afterwards
    };
    // In order: each case starts where the one before left the counters.
    for (const Case& c : {Case{moonshift::CounterType::Both, true, false, false, false},
                          Case{moonshift::CounterType::TimeAndScore, false, true, true, false},
                          Case{moonshift::CounterType::None, false, false, false, false},
                          Case{moonshift::CounterType::TimeAndScore, false, true, true, false},
                          Case{moonshift::CounterType::StepsAndScore, false, true, false, true},
                          Case{moonshift::CounterType::Both, true, false, false, false}}) {
        // The order of the cases matters: going from time to steps without None between them
        // proves that the time counter is switched off, and the last case proves it for the steps.
        hud->showCounters(c.type, kLevelBlue);
        // The number is printed with a failed check, to tell which case it was.
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(group->object().activeSelf(), c.groupShown) << type;
        EXPECT_EQ(standAlone[0]->object().activeSelf(), c.score) << type;
        EXPECT_EQ(standAlone[1]->object().activeSelf(), c.time) << type;
        EXPECT_EQ(standAlone[2]->object().activeSelf(), c.steps) << type;
        EXPECT_EQ(flow->countersShown(), c.groupShown || c.score || c.time || c.steps) << type;
    }
    // Hiding the counters hides the stand-alone ones as well.
    hud->showCounters(moonshift::CounterType::StepsAndScore, kLevelBlue);
    hud->hideCounters();
    EXPECT_FALSE(flow->countersShown());
    for (const moonshift::Counter* c : standAlone) EXPECT_FALSE(c->object().activeSelf());
    // The group's counters and buttons take the level's colour at full alpha.
    hud->showCounters(moonshift::CounterType::Both, kLevelBlue);
    EXPECT_EQ(time->text->color, kLevelBlue);
    EXPECT_EQ(group->plusSprite->color, kLevelBlue);
    EXPECT_EQ(group->plusLineSprite->getComponent<engine::SpriteRenderer>()->color, kLevelBlue);
}

TEST_F(Counters, TwoTapsOnThePlusButtonWithin04SecondsToggleThePairOnce) {
    hud->showCounters(moonshift::CounterType::Both, kLevelBlue);
    h.frames(1);
    // The first tap acts at once: the flag changes before any slide has been stepped.
    h.tapWorld(plus->position());
    EXPECT_FALSE(group->showingCounters);
    h.seconds(0.1);
    // This tap comes about 0.1 s after the first, within the 0.4 s in which the button takes no
    // second one, so the pair stays on its way out.
    h.tapWorld(plus->position());
    EXPECT_FALSE(group->showingCounters);
    // The wait must outlast both the slide and the button's 0.4 s, or the places would be read in
    // mid-slide and the next tap would be ignored.
    h.seconds(0.7);
    EXPECT_EQ(time->object().localPosition, (engine::Vec3{-4, -12, 0}));
    EXPECT_EQ(steps->object().localPosition, (engine::Vec3{-2, -12, 0}));
    EXPECT_FLOAT_EQ(group->plusLineSprite->localScale.y, 1.0f);  // the sign reads plus
    h.tapWorld(plus->position());
    EXPECT_TRUE(group->showingCounters);
    h.seconds(0.7);
    EXPECT_EQ(time->object().localPosition, (engine::Vec3{-4, -8, 0}));
    EXPECT_FLOAT_EQ(group->plusLineSprite->localScale.y, 0.0f);
    // The slide state and the places carry over to the next level's counters.
    group->hideCounters();
    h.seconds(0.7);
    // Showing the counters for a level sets their colour and visibility but does not slide them
    // back out.
    hud->showCounters(moonshift::CounterType::Both, kLevelBlue);
    EXPECT_FALSE(group->showingCounters);
    EXPECT_EQ(time->object().localPosition, (engine::Vec3{-4, -12, 0}));
}

namespace {

// Levels 5 and 7 of the star map show a stand-alone counter instead of the pair: a level of the map
// has no score, so its score kind shows the time (5) or the steps (7) alone.
class CountersAfterLevel : public MainScene, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(CountersAfterLevel, TheNextLevelShowsOnlyItsOwnPairAndTheClockTicksOnlyInTheLastSeconds) {
    toStarMap();
    const int standAloneLevel = GetParam();
    unlock(standAloneLevel);
    toLevel(standAloneLevel);
    int shown = 0;
    // A counter may be active itself under a hidden parent, so activeInHierarchy() is what tells
    // whether the player sees it.
    for (const auto& c : hud->counters) shown += c->object().activeInHierarchy();
    ASSERT_EQ(shown, 1);
    EXPECT_FALSE(hud->counters[0]->object().activeInHierarchy()) << "no score outside the random mode";
    flow->backToStarMap();
    stepUntil([&] { return !flow->busy(); }, 3.0);

    // The stand-alone level may have ticked already; its events must not count against the next
    // level.
    h.audio().clear();
    moonshift::Level& level = toLevel(1);
    EXPECT_TRUE(hud->counterPair->object().activeInHierarchy());
    for (const auto& c : hud->counters) EXPECT_FALSE(c->object().activeInHierarchy()) << c->object().name;
    // Only the pair counts: no tick while more than 6 s are left, none while the pair is slid out.
    ASSERT_GT(level.timeRequired(), 7.0f);
    // With more than 7 s at the start, this wait passes 7 s left, where a stand-alone counter
    // would tick at 7 / -14 + 0.8 = 0.3. Silence therefore shows that none is still counting.
    stepUntil([&] { return level.currentTime() < 6.5f; }, level.timeRequired());
    EXPECT_TRUE(h.audio().effects("clock.ogg").empty());
    hud->counterPair->hideCounters();
    // From 6.5 s down to 0.5 s the clock passes each change at which the pair would tick if it
    // were out.
    stepUntil([&] { return level.currentTime() < 0.5f; }, 6.0);
    EXPECT_TRUE(h.audio().effects("clock.ogg").empty());
}

INSTANTIATE_TEST_SUITE_P(StarMap, CountersAfterLevel, ::testing::Values(5, 7),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Level" + std::to_string(param.param);
                         });

TEST_F(MainScene, ARestartBringsADimmedStandAloneCounterBackToLife) {
    toStarMap();
    unlock(5);
    moonshift::Level& level = toLevel(5);
    moonshift::Counter& time = *hud->counters[1];
    ASSERT_TRUE(time.object().activeInHierarchy());
    // Nothing is solved, so the clock runs out; the extra second lets it go below zero, where the
    // counter dims.
    stepUntil([&] { return time.disabled; }, level.timeRequired() + 1);
    EXPECT_FLOAT_EQ(time.text->color.a, 0.2f);
    flow->restartLevel();
    stepUntil([&] { return !flow->busy(); }, 3.0);
    EXPECT_FALSE(time.disabled);
    EXPECT_FLOAT_EQ(time.text->color.a, 1.0f);
    // The change is over but the clock does not run yet, so the full time is on display.
    EXPECT_EQ(time.text->text, std::to_string(static_cast<int>(level.timeRequired())));
    stepUntil([&] { return level.timeRunning(); }, 3.0);
    // After the clock has run for a while the text must match it again, which a counter still
    // frozen would fail.
    h.seconds(1.5);
    EXPECT_EQ(time.text->text, std::to_string(static_cast<int>(level.currentTime())));
}
