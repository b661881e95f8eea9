#include "audio/music.h"

#include "audio/level_presence.h"
#include "engine/audio/music_player.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"

namespace moonshift {

void Music::fields(engine::FieldVisitor& v) {
    v.field("musicSource", musicSource);
    v.field("musicVolume", musicVolume);
    v.field("musicTracks", musicTracks);
    v.field("starmapClip", starmapClip);
    v.field("tutorialClip", tutorialClip);
    v.field("muteButtons", muteButtons);
    v.field("muteButtonSprites", muteButtonSprites);
    v.field("soundOnPicture", soundOnPicture);
    v.field("soundOffPicture", soundOffPicture);
}

void Music::awake() {
    scene().services().provide<Music>(*this);
    if (!musicSource) musicSource = object().getComponent<engine::MusicPlayer>();
    // Muted from the first frame: the music player starts silent and nothing starts it while muted.
    const engine::SettingsStore* store = scene().settings();
    isMuted = store && store->hasKey(kMutedKey) && store->getInt(kMutedKey) != 0;
}

void Music::start() {
    // Unmuted, the buttons keep the look the scene gives them.
    if (isMuted) showMuteState();
}

engine::TweenRef Music::fadeVolume(float to, float duration, float delay) {
    engine::MusicPlayer* player = musicSource.get();
    if (!player) return {};
    // The fade dies with the player; fades of the same change already running go on beside it.
    engine::Ref<engine::MusicPlayer> target = player;
    engine::TweenRef fade = engine::tween::value(
                                player->object(), [target] { return target ? target->volume : 0.0f; },
                                [target](float volume) {
                                    if (target) target->volume = volume;
                                },
                                to, duration)
                                .setDelay(delay);
    std::erase_if(fades_, [](const engine::TweenRef& f) { return !f.isPlaying(); });
    fades_.push_back(fade);
    return fade;
}

std::uint64_t Music::newChange() {
    cancelScheduledChange();
    for (auto& fade : fades_) fade.kill();
    fades_.clear();
    return ++change_;
}

void Music::cancelScheduledChange() {
    for (auto& handle : scheduled_) handle.stop();
    scheduled_.clear();
}

void Music::scheduleNextChange(float seconds) {
    // A clip whose length is unknown (missing file) would otherwise flip tracks every frame.
    if (seconds <= 0) return;
    std::erase_if(scheduled_, [](const engine::RoutineHandle& h) { return h.done(); });
    engine::Ref<Music> self = this;
    scheduled_.push_back(scene().routines().delayedCall(object().life(), seconds, [self] {
        if (self) self->playNextMusicTrack();
    }));
}

bool Music::changeScheduled() const {
    for (const auto& handle : scheduled_)
        if (handle.running()) return true;
    return false;
}

void Music::startLevelMusic(bool tutorial) {
    newChange();
    clipNr = tutorial ? 0 : engine::random().range(static_cast<int>(musicTracks.size()));
    playNextMusicTrack();
}

void Music::playNextMusicTrack() {
    if (isMuted) return;
    engine::Ref<Music> self = this;
    fadeVolume(0.0f, 1.0f).onComplete([self] {
        if (self) self->playCurrentTrack();
    });
    fadeVolume(musicVolume, 1.0f, 1.0f);
}

void Music::playCurrentTrack() {
    engine::MusicPlayer* player = musicSource.get();
    if (!player) return;
    if (musicTracks.empty()) {
        // Nothing to play: the player falls silent rather than going on with the last piece.
        player->pause();
        return;
    }
    if (clipNr < 0 || clipNr >= static_cast<int>(musicTracks.size())) clipNr = 0;
    player->clip = musicTracks[static_cast<std::size_t>(clipNr)];
    player->play();
    scheduleNextChange(player->clipLength());
    ++clipNr;
    if (clipNr >= static_cast<int>(musicTracks.size())) clipNr = 0;
}

engine::Routine Music::stopMusic(float time) {
    engine::Ref<Music> self = this;
    const std::uint64_t change = change_;
    cancelScheduledChange();
    fadeVolume(0.0f, time);
    co_await engine::wait(time + 0.1f);
    // Music started in the meantime is not paused.
    if (self && change_ == change && musicSource) musicSource->pause();
}

engine::Routine Music::startStarMapMusic() {
    if (isMuted) co_return;
    engine::Ref<Music> self = this;
    const std::uint64_t change = newChange();
    co_await stopMusic(3.0f);
    // A level entered during the fade-out keeps its playlist.
    if (!self || change_ != change || !musicSource) co_return;
    fadeVolume(musicVolume, 6.0f);
    musicSource->clip = starmapClip;
    musicSource->play();
    clipNr = 0;
    // When the star-map piece is over, the playlist follows from its first track.
    scheduleNextChange(musicSource->clipLength());
}

engine::Routine Music::startTutorialMusic() {
    engine::Ref<Music> self = this;
    const std::uint64_t change = newChange();
    co_await stopMusic(3.0f);
    if (!self || change_ != change || !musicSource) co_return;
    fadeVolume(musicVolume, 6.0f);
    musicSource->clip = tutorialClip;
    musicSource->play();
}

void Music::endTutorialMusic() { playNextMusicTrack(); }

void Music::showMuteState() {
    const float alpha = isMuted ? 0.6f : 1.0f;
    const std::string& picture = isMuted ? soundOffPicture : soundOnPicture;
    for (const auto& ref : muteButtons)
        if (engine::TextRenderer* label = ref.get()) label->color.a = alpha;
    for (const auto& ref : muteButtonSprites)
        if (engine::SpriteRenderer* sprite = ref.get()) {
            sprite->color.a = alpha;
            if (!picture.empty()) sprite->picture = picture;
        }
}

void Music::muteMusic() {
    newChange();
    if (isMuted) {
        isMuted = false;
        // Inside a level the playlist goes on with its next track; elsewhere the star-map piece starts.
        const LevelPresence* presence = scene().service<LevelPresence>();
        if (presence && presence->levelShown()) playNextMusicTrack();
        else scene().startRoutine(object(), startStarMapMusic());
    } else {
        isMuted = true;
        fadeVolume(0.0f, 1.0f);
        scene().startRoutine(object(), stopMusic(1.0f));
    }
    showMuteState();
    if (engine::SettingsStore* store = scene().settings()) store->setInt(kMutedKey, isMuted ? 1 : 0);
}

}  // namespace moonshift
