#include "audio/sound_sources.h"

#include "engine/audio/music_player.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "flow/game_manager.h"
#include "progress/saved_progress.h"

void SoundSources::fields(engine::FieldVisitor& v) {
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

void SoundSources::awake() {
    instance = this;
    if (!musicSource) musicSource = object().getComponent<engine::MusicPlayer>();
    // Muted from the first frame: the music player starts silent and nothing starts it while muted.
    isMuted = SavedProgress(scene().settings()).MusicMuted();
}

void SoundSources::start() {
    // Unmuted, the buttons keep the look the scene gives them.
    if (isMuted) showMuteState();
}

void SoundSources::onDestroy() {
    if (instance.get() == this) instance.reset();
}

engine::TweenRef SoundSources::fadeVolume(float to, float duration, float delay) {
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

std::uint64_t SoundSources::newChange() {
    cancelScheduledChange();
    for (auto& fade : fades_) fade.kill();
    fades_.clear();
    return ++change_;
}

void SoundSources::cancelScheduledChange() {
    for (auto& handle : scheduled_) handle.stop();
    scheduled_.clear();
}

void SoundSources::scheduleNextChange(float seconds) {
    // A clip whose length is unknown (missing file) would otherwise flip tracks every frame.
    if (seconds <= 0) return;
    std::erase_if(scheduled_, [](const engine::RoutineHandle& h) { return h.done(); });
    engine::Ref<SoundSources> self = this;
    scheduled_.push_back(scene().routines().delayedCall(object().life(), seconds, [self] {
        if (self) self->playNextMusicTrack();
    }));
}

bool SoundSources::changeScheduled() const {
    for (const auto& handle : scheduled_)
        if (handle.running()) return true;
    return false;
}

void SoundSources::StartMusic(bool tutorial) {
    newChange();
    clipNr = tutorial ? 0 : engine::random().range(static_cast<int>(musicTracks.size()));
    playNextMusicTrack();
}

void SoundSources::playNextMusicTrack() {
    if (isMuted) return;
    engine::Ref<SoundSources> self = this;
    fadeVolume(0.0f, 1.0f).onComplete([self] {
        if (self) self->GetNextSong();
    });
    fadeVolume(musicVolume, 1.0f, 1.0f);
}

void SoundSources::GetNextSong() {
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

engine::Routine SoundSources::StopMusic(float time) {
    engine::Ref<SoundSources> self = this;
    const std::uint64_t change = change_;
    cancelScheduledChange();
    fadeVolume(0.0f, time);
    co_await engine::wait(time + 0.1f);
    // Music started in the meantime is not paused.
    if (self && change_ == change && musicSource) musicSource->pause();
}

engine::Routine SoundSources::StartStarmapMusic() {
    if (isMuted) co_return;
    engine::Ref<SoundSources> self = this;
    const std::uint64_t change = newChange();
    co_await StopMusic(3.0f);
    // A level entered during the fade-out keeps its playlist.
    if (!self || change_ != change || !musicSource) co_return;
    fadeVolume(musicVolume, 6.0f);
    musicSource->clip = starmapClip;
    musicSource->play();
    clipNr = 0;
    // When the star-map piece is over, the playlist follows from its first track.
    scheduleNextChange(musicSource->clipLength());
}

engine::Routine SoundSources::StartTutorialSound() {
    engine::Ref<SoundSources> self = this;
    const std::uint64_t change = newChange();
    co_await StopMusic(3.0f);
    if (!self || change_ != change || !musicSource) co_return;
    fadeVolume(musicVolume, 6.0f);
    musicSource->clip = tutorialClip;
    musicSource->play();
}

void SoundSources::StartTutorialSoundEnd() { playNextMusicTrack(); }

void SoundSources::showMuteState() {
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

void SoundSources::muteMusic() {
    newChange();
    if (isMuted) {
        isMuted = false;
        // Inside a level the playlist goes on with its next track; elsewhere the star-map piece starts.
        if (GameManager::instance && GameManager::instance->CurrentLevel) playNextMusicTrack();
        else scene().startRoutine(object(), StartStarmapMusic());
    } else {
        isMuted = true;
        fadeVolume(0.0f, 1.0f);
        scene().startRoutine(object(), StopMusic(1.0f));
    }
    showMuteState();
    SavedProgress(scene().settings()).SetMusicMuted(isMuted);
}
