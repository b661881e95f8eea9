// The game's music on its one music player: the playlist during levels, the star-map piece and the
// tutorial piece, every change a fade, and the music's mute (sound effects are never muted), which is
// kept across starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class MusicPlayer;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace moonshift {

class Music : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Music)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;  // serves the scene as its music; starts muted when the player left it muted
    void start() override;  // the mute buttons show a mute kept from the last run

    // The stored mute: 1 while the player has the music muted, 0 once unmuted; absent until the first toggle.
    static constexpr const char* kMutedKey = "MusicMuted";

    engine::Ref<engine::MusicPlayer> musicSource;
    int clipNr = 0;  // the playlist entry played next
    float musicVolume = 1;
    std::vector<std::string> musicTracks;  // clips below the sound folder, in playing order
    std::string starmapClip;
    std::string tutorialClip;
    std::vector<engine::Ref<engine::TextRenderer>> muteButtons;
    std::vector<engine::Ref<engine::SpriteRenderer>> muteButtonSprites;
    // The mute buttons' pictures for music on and off; an empty name leaves the picture as it is.
    std::string soundOnPicture;
    std::string soundOffPicture;
    bool isMuted = false;

    // A level entered from the star map: the playlist from its first track for a tutorial level,
    // from a random one otherwise.
    void startLevelMusic(bool tutorial);
    // 1 s fade-out, the next track, 1 s fade-in.
    void playNextMusicTrack();
    // Plays the track at clipNr and schedules the next change at its end.
    void playCurrentTrack();
    // Fades out over `time` seconds, then pauses the player.
    engine::Routine stopMusic(float time);
    // Over to the star-map piece (not while muted); the playlist follows it from its first track.
    engine::Routine startStarMapMusic();
    // Over to the tutorial piece, muted or not; nothing follows it.
    engine::Routine startTutorialMusic();
    void endTutorialMusic();
    // Toggles the mute and stores it for the next start.
    void muteMusic();

    // The next change of track still pending, if any.
    bool changeScheduled() const;

private:
    // Every change of music (a level's playlist, the star-map or tutorial piece, mute and unmute)
    // replaces the one before: its fades, its scheduled track change and the rest of its routine.
    // Returns the new change's number, which a routine compares after each wait.
    std::uint64_t newChange();
    void cancelScheduledChange();
    void scheduleNextChange(float seconds);
    engine::TweenRef fadeVolume(float to, float duration, float delay = 0);
    void showMuteState();

    std::vector<engine::RoutineHandle> scheduled_;
    std::vector<engine::TweenRef> fades_;  // the volume fades of the current change
    std::uint64_t change_ = 0;
};

}  // namespace moonshift
