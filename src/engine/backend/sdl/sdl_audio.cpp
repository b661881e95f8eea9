/*
 * Plays music and effects by clip name through SDL_mixer. A name is resolved to a file and loaded
 * on first use, then kept in a map; a clip that failed is kept as null, so it stays silent without
 * another try. One-shot effects and voices share one pool of channels, and a voice number leads
 * back to its channel only while that channel still plays the sound it was given for. Playback
 * needs an open device, real or dummy; without one the lookups return null and the calls do
 * nothing.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/log.h"

namespace engine::sdl {

namespace {

// Must equal the size of channelVoice_ in the header, which is indexed by channel number with no
// bounds check.
constexpr int kEffectChannels = 32;

// With SDL_mixer's maximum of 128, a volume of 0.5 gives 64, and 1.7 is clamped to 1 and gives
// 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// On failure the audio subsystem is closed again, so a second call starts afresh and can pick
// another driver.
bool startMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

SdlAudio::SdlAudio(std::vector<std::string> soundFolders) : finder_(std::move(soundFolders)) {
    Mix_Init(MIX_INIT_OGG);
    open_ = openDevice();
    if (open_) {
        Mix_AllocateChannels(kEffectChannels);
        const char* driver = SDL_GetCurrentAudioDriver();
        // The disk driver writes the mix to a file, so like the dummy one it opens fine but nobody
        // hears it.
        audible_ = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0;
    }
}

// With no sound card SDL's usual driver fails to open; the silent dummy device then keeps the
// mixer (and clip lengths) working.
bool SdlAudio::openDevice() {
    if (startMixer()) {
        subsystem_ = true;
        return true;
    }
    // Copied now, because the second attempt may replace SDL's error text.
    const std::string why = SDL_GetError();
    // Override priority makes this win over a driver named in the environment; the reset below
    // lifts it again once the attempt is over.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool silentDevice = startMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    subsystem_ = silentDevice;
    log("sound: no sound device (" + why + "); the game goes on silent");
    return silentDevice;
}

SdlAudio::~SdlAudio() {
    // Playback stops first, then the clips are freed while the mixer is still open. Left to the
    // members' own destructors, they would be freed only after Mix_CloseAudio.
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    effects_.clear();
    music_.clear();
    if (open_) Mix_CloseAudio();
    Mix_Quit();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::path(const std::string& clip) {
    std::string found = finder_.find(clip);
    if (found.empty())
        problems_.log("missing:" + clip,
                      "sound clip \"" + clip + "\" not found in " + finder_.foldersText() + " (played as silence)");
    return found;
}

// A null entry in the map means the clip was tried and failed, while a missing entry means it was
// never asked for. Only the latter touches the disk.
Mix_Music* SdlAudio::music(const std::string& clip) {
    if (!open_) return nullptr;
    auto it = music_.find(clip);
    if (it == music_.end()) {
        MusicPtr loaded;
        if (const std::string file = path(clip); !file.empty()) {
            loaded.reset(Mix_LoadMUS(file.c_str()));
            if (!loaded) problems_.log("broken:" + clip, "sound clip " + file + " cannot be played: " + Mix_GetError());
        }
        it = music_.emplace(clip, std::move(loaded)).first;
    }
    return it->second.get();
}

// Kept apart from music_, so a clip used both ways is loaded twice, once as a music stream and
// once as decoded samples.
Mix_Chunk* SdlAudio::effect(const std::string& clip) {
    if (!open_) return nullptr;
    auto it = effects_.find(clip);
    if (it == effects_.end()) {
        ChunkPtr loaded;
        if (const std::string file = path(clip); !file.empty()) {
            // Closed here, not by the mixer, which forgets to on files it cannot read.
            if (RWopsPtr rw{SDL_RWFromFile(file.c_str(), "rb")}) loaded.reset(Mix_LoadWAV_RW(rw.get(), 0));
            if (!loaded) problems_.log("broken:" + clip, "sound clip " + file + " cannot be played: " + Mix_GetError());
        }
        it = effects_.emplace(clip, std::move(loaded)).first;
    }
    return it->second.get();
}

// Every clip is measured by opening it as music, effects too. An unknown duration comes back
// negative and counts as 0, as does a clip that failed; zeros are remembered like other lengths.
float SdlAudio::clipLength(const std::string& clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    Mix_Music* m = music(clip);
    const double seconds = m ? Mix_MusicDuration(m) : 0.0;
    const float length = seconds > 0 ? static_cast<float>(seconds) : 0.0f;
    lengths_[clip] = length;
    return length;
}

void SdlAudio::playMusic(const std::string& clip, bool loop) {
    Mix_Music* m = music(clip);
    // A clip that cannot be loaded leaves the music already playing untouched.
    if (!m) return;
    Mix_HaltMusic();
    if (Mix_PlayMusic(m, loop ? -1 : 0) != 0)
        problems_.log("play:" + clip, "sound: cannot play music " + clip + ": " + Mix_GetError());
}

void SdlAudio::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudio::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudio::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

int SdlAudio::freeChannel() const {
    for (int channel = 0; channel < kEffectChannels; ++channel)
        if (!Mix_Playing(channel)) return channel;
    return -1;
}

void SdlAudio::playEffect(const std::string& clip, float volume) {
    Mix_Chunk* chunk = effect(clip);
    if (!chunk) return;
    // All channels busy: this effect is dropped, the ones playing go on.
    const int channel = freeChannel();
    if (channel < 0) return;
    // The volume is set on a free channel before it starts, so no sample plays at the old volume.
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
    Mix_Volume(channel, mixerVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

int SdlAudio::startVoice(const std::string& clip, float volume, bool loop) {
    Mix_Chunk* chunk = effect(clip);
    const int channel = chunk ? freeChannel() : -1;
    if (channel < 0) return 0;
    // Numbers start at 1, which leaves 0 to mean "no voice" for callers and "one-shot" in
    // channelVoice_.
    const int voice = ++voices_;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    Mix_Volume(channel, mixerVolume(volume));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    return voice;
}

// Both tests are needed. If voice 7 ended on channel 3, its number stays there until another sound
// takes the channel, and Mix_Playing rules it out; once an effect starts there the entry is 0 and
// no longer matches.
int SdlAudio::channelOf(int voice) const {
    // Without this, voice 0 would match a channel playing a one-shot effect.
    if (voice <= 0) return -1;
    for (int channel = 0; channel < kEffectChannels; ++channel)
        if (channelVoice_[static_cast<std::size_t>(channel)] == voice && Mix_Playing(channel)) return channel;
    return -1;
}

void SdlAudio::setVoiceVolume(int voice, float volume) {
    if (const int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void SdlAudio::stopVoice(int voice) {
    if (const int channel = channelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

}  // namespace engine::sdl
