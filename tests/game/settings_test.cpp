// The player's settings in the game's store: kept the moment they change under keys of their own,
// read again by the next run, held to their ranges, and back to the defaults after everything is erased.
#include "game/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/saved_keys.h"

namespace {

using game::MemoryProgressStore;
using game::Settings;
using game::TypingSpeed;

// The tests check a setting from two sides: what the getters say and what the store holds under
// the raw key. A later run is played by building a second Settings on the same store, so what it
// knows can only have come through that store. Damaged values go in before Settings is built,
// refused writes are switched on after it, and the log lines are caught in a vector. The last test
// goes through Game, whose eraseAll must reset the settings and tell their listeners.
TEST(Settings, EverySettingIsKeptAtOnceAndReadByTheNextRun) {
    MemoryProgressStore store;
    {
        Settings first(store);
        EXPECT_EQ(first.musicVolume(), 100);
        EXPECT_EQ(first.effectsVolume(), 100);
        EXPECT_EQ(first.typingSpeed(), TypingSpeed::normal);
        EXPECT_FALSE(first.reducedMotion());
        EXPECT_TRUE(first.setMusicVolume(35));
        EXPECT_TRUE(first.setEffectsVolume(0));
        EXPECT_TRUE(first.setTypingSpeed(TypingSpeed::instant));
        EXPECT_TRUE(first.setReducedMotion(true));
    }
    EXPECT_EQ(store.number(game::saved::kMusicVolume), 35);
    // Zero is the telling value: a stored 0 must stay apart from an absent key, or the effects
    // volume would come back as its default of 100.
    EXPECT_EQ(store.number(game::saved::kEffectsVolume), 0);
    EXPECT_EQ(store.text(game::saved::kTypingSpeed), "instant");
    EXPECT_EQ(store.number(game::saved::kReducedMotion), 1);
    const Settings next(store);
    EXPECT_EQ(next.musicVolume(), 35);
    EXPECT_EQ(next.effectsVolume(), 0);
    EXPECT_EQ(next.typingSpeed(), TypingSpeed::instant);
    EXPECT_TRUE(next.reducedMotion());
}

TEST(Settings, EachTypingSpeedHasItsStepAndItsStoredName) {
    struct Case {
        TypingSpeed speed;
        const char* name;
        float step;
    } const cases[] = {{TypingSpeed::slow, "slow", 0.06f},
                       {TypingSpeed::normal, "normal", 0.03f},
                       {TypingSpeed::fast, "fast", 0.015f},
                       {TypingSpeed::instant, "instant", 0.0f}};
    for (const Case& c : cases) {
        MemoryProgressStore store;
        Settings settings(store);
        settings.setTypingSpeed(c.speed);
        EXPECT_EQ(store.text(game::saved::kTypingSpeed), c.name);
        EXPECT_FLOAT_EQ(settings.typingStepSeconds(), c.step) << c.name;
        // A second Settings reads the stored name back, so the mapping has to work both ways.
        EXPECT_EQ(Settings(store).typingSpeed(), c.speed) << c.name;
    }
}

TEST(Settings, AVolumeIsHeldToNoneAndFull) {
    MemoryProgressStore store;
    Settings settings(store);
    settings.setMusicVolume(140);
    EXPECT_EQ(settings.musicVolume(), 100);
    settings.setEffectsVolume(-5);
    EXPECT_EQ(settings.effectsVolume(), 0);
    // The held value is what gets stored. With -5 in the store, the next run would find a volume
    // outside 0 to 100.
    EXPECT_EQ(store.number(game::saved::kEffectsVolume), 0);
}

TEST(Settings, AStoredValueTheGameNeverWritesIsLoggedAndTheDefaultUsed) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture; each works on the
        // store it is handed.
        void (*damage)(MemoryProgressStore&);
        const char* logged;
    } const cases[] = {
        {"volume out of range", [](MemoryProgressStore& s) { s.setNumber(game::saved::kMusicVolume, 250); },
         "MusicVolume is 250, not 0 to 100"},
        {"volume as a text", [](MemoryProgressStore& s) { s.setText(game::saved::kEffectsVolume, "loud"); },
         "EffectsVolume holds no number"},
        {"unknown typing speed", [](MemoryProgressStore& s) { s.setText(game::saved::kTypingSpeed, "warp"); },
         "TypingSpeed \"warp\" is none of"},
        {"reduced motion neither 0 nor 1", [](MemoryProgressStore& s) { s.setNumber(game::saved::kReducedMotion, 7); },
         "ReducedMotion is 7"},
    };
    for (const Case& c : cases) {
        MemoryProgressStore store;
        c.damage(store);
        std::vector<std::string> logged;
        const Settings settings(store, [&](const std::string& line) { logged.push_back(line); });
        // One key is damaged in each case and the other three are absent, so all four settings
        // must be at their defaults.
        EXPECT_EQ(settings.musicVolume(), 100) << c.name;
        EXPECT_EQ(settings.effectsVolume(), 100) << c.name;
        EXPECT_EQ(settings.typingSpeed(), TypingSpeed::normal) << c.name;
        EXPECT_FALSE(settings.reducedMotion()) << c.name;
        // Exactly one line, so the absent keys must log nothing. ASSERT stops the test here
        // because logged[0] is read next.
        ASSERT_EQ(logged.size(), 1u) << c.name;
        EXPECT_NE(logged[0].find(c.logged), std::string::npos) << logged[0];
    }
}

TEST(Settings, ARefusedWriteHoldsForTheRunAndIsLogged) {
    MemoryProgressStore store;
    std::vector<std::string> logged;
    Settings settings(store, [&](const std::string& line) { logged.push_back(line); });
    store.failWrites = true;
    // False means the store did not take the value; the setting itself still changes.
    EXPECT_FALSE(settings.setReducedMotion(true));
    EXPECT_TRUE(settings.reducedMotion());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("did not keep ReducedMotion"), std::string::npos) << logged[0];
}

TEST(Settings, ListenersHearEachChangeAndEraseAllBringsTheDefaultsBack) {
    MemoryProgressStore store;
    game::Game g(store);
    int heard = 0;
    game::Subscription listening = g.settings().changed.add([&] { ++heard; });
    g.settings().setMusicVolume(20);
    g.settings().setTypingSpeed(TypingSpeed::slow);
    EXPECT_EQ(heard, 2);
    g.eraseAll();
    // Two settings go back to their defaults, yet the listener hears the erase as one change: 2
    // becomes 3.
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(g.settings().musicVolume(), 100);
    EXPECT_EQ(g.settings().typingSpeed(), TypingSpeed::normal);
    // The default of 100 is not written in place of the 20: the key itself is gone.
    EXPECT_FALSE(store.number(game::saved::kMusicVolume).has_value());
}

}  // namespace
