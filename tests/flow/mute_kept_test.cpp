// The music's mute on the shipped main scene: tapped on the star-map menu, kept in the settings store,
// and the next start silent with the sound-off picture on both mute buttons.
#include <gtest/gtest.h>

#include <memory>

#include "audio/music.h"
#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "flow/camera_rig.h"
#include "flow/game_start.h"
#include "flow/hud.h"
#include "flow/menu.h"
#include "flow/screen_flow.h"
#include "scene/game_components.h"

#include "game_run.h"

namespace {

// A run of the game, with what these tests look at in it.
struct MusicRun : GameRun {
    using GameRun::GameRun;
    moonshift::Music& music() const { return *h.scene->service<moonshift::Music>(); }
    std::vector<engine::SpriteRenderer*> muteSprites() const {
        std::vector<engine::SpriteRenderer*> out;
        for (const auto& ref : music().muteButtonSprites) out.push_back(ref.get());
        return out;
    }
    bool anyMusicPlayed() {
        for (const auto& e : h.audio().events())
            if (e.kind == engine::AudioEvent::Kind::Music) return true;
        return false;
    }
};

}  // namespace

TEST(MuteKept, TheMuteTappedOnTheStarMapIsThereAtTheNextStart) {
    engine::MemorySettingsStore store;
    {
        MusicRun first(store);
        moonshift::Menu& menu = *first.flow->starMapMenu;
        first.h.seconds(1.6);  // the menu button has faded in
        first.h.tapWorld(menu.buttons[0]->object().position());
        ASSERT_TRUE(menu.inMenu);
        first.h.seconds(1.0);  // the camera is at the menu page
        ASSERT_EQ(first.muteSprites().size(), 2u);
        first.h.tapWorld(first.muteSprites()[0]->object().position());
        ASSERT_TRUE(first.music().isMuted);
        EXPECT_EQ(store.getInt("MusicMuted", -1), 1);
    }

    MusicRun next(store);
    next.h.seconds(10);  // the star-map piece would have begun by now
    EXPECT_TRUE(next.music().isMuted);
    EXPECT_FALSE(next.anyMusicPlayed());
    for (engine::SpriteRenderer* sprite : next.muteSprites()) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->picture, "button-sound-off.svg") << sprite->object().name;
        EXPECT_FLOAT_EQ(sprite->color.a, 0.6f) << sprite->object().name;
    }

    next.music().muteMusic();
    EXPECT_EQ(store.getInt("MusicMuted", -1), 0);
    for (engine::SpriteRenderer* sprite : next.muteSprites()) EXPECT_EQ(sprite->picture, "button-sound-on.svg");
    next.h.seconds(3.2);
    EXPECT_EQ(next.h.audio().music(), "music-starmap.ogg");
}
