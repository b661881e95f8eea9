/*
 * Finds clips in the sound folders and passes their paths to the page, which does the playing.
 * Paths and lengths are cached by clip name at the first request, failures included, so a file
 * that appears later is not noticed.
 */
#include "engine/backend/web/web_audio.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/ogg_length.h"
#include "engine/backend/web/browser.h"
#include "engine/platform/log.h"

namespace engine::web {

std::string WebAudio::path(const std::string& clip) {
    if (clip.empty()) return "";
    if (auto it = paths_.find(clip); it != paths_.end()) return it->second;
    std::string found;
    for (const std::string& folder : soundDirs_) {
        const std::filesystem::path p = std::filesystem::path(folder) / clip;
        std::error_code ec;
        // The first folder holding the clip wins. The error_code form turns a file system error
        // into a miss instead of an exception.
        if (std::filesystem::is_regular_file(p, ec)) {
            found = p.string();
            break;
        }
    }
    if (found.empty()) log("sound: clip " + clip + " not found (played as silence)");
    paths_[clip] = found;
    return found;
}

float WebAudio::clipLength(const std::string& clip) {
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    float seconds = 0;
    const std::string p = path(clip);
    if (!p.empty()) {
        // The whole file is read to find its length; the cache keeps that to once per clip.
        std::ifstream in(p, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        seconds = static_cast<float>(oggVorbisSeconds(bytes));
        if (seconds <= 0) log("sound: clip " + p + " is no Ogg Vorbis stream (length 0)");
    }
    lengths_[clip] = seconds;
    return seconds;
}

void WebAudio::playMusic(const std::string& clip, bool loop) {
    const std::string p = path(clip);
    // An empty or unknown clip silences the music already playing rather than letting it run on.
    if (p.empty()) {
        moonshiftStopMusic();
        return;
    }
    moonshiftPlayMusic(p.c_str(), loop ? 1 : 0);
}

void WebAudio::pauseMusic() { moonshiftPauseMusic(); }
void WebAudio::resumeMusic() { moonshiftResumeMusic(); }
void WebAudio::stopMusic() { moonshiftStopMusic(); }
// Music volume is held to 0 to 1; effects only have negative volumes raised to 0.
void WebAudio::setMusicVolume(float volume) { moonshiftSetMusicVolume(volume < 0 ? 0 : volume > 1 ? 1 : volume); }

void WebAudio::playEffect(const std::string& clip, float volume) {
    const std::string p = path(clip);
    if (!p.empty()) moonshiftPlayEffect(p.c_str(), volume < 0 ? 0 : volume);
}

}  // namespace engine::web
