/*
 * Holds the settings in memory and in step with the store. reload() fills them, using the default
 * for each value that is missing or unusable. A setter changes its field, then writes it, and
 * kept() logs a failed write and tells the listeners, who therefore already read the new value. A
 * failed write is not rolled back, so the field and the store can differ until a later write or
 * reload.
 */
#include "game/settings.h"

#include <algorithm>
#include <utility>

#include "game/saved_keys.h"

namespace game {

const char* typingSpeedName(TypingSpeed speed) {
    switch (speed) {
        case TypingSpeed::slow: return "slow";
        case TypingSpeed::normal: return "normal";
        case TypingSpeed::fast: return "fast";
        case TypingSpeed::instant: return "instant";
    }
    return "normal";
}

// Compares with typingSpeedName(), so reading and writing share one spelling. The match is exact:
// "Fast" gives nothing.
std::optional<TypingSpeed> typingSpeedNamed(const std::string& name) {
    for (TypingSpeed speed : {TypingSpeed::slow, TypingSpeed::normal, TypingSpeed::fast, TypingSpeed::instant})
        if (name == typingSpeedName(speed)) return speed;
    return std::nullopt;
}

float Settings::typingStepSeconds(TypingSpeed speed) {
    switch (speed) {
        case TypingSpeed::slow: return 0.06f;
        case TypingSpeed::normal: return 0.03f;
        case TypingSpeed::fast: return 0.015f;
        case TypingSpeed::instant: return 0.0f;
    }
    return 0.03f;
}

// log_ is set before reload() runs, so trouble in the first read is logged. Nobody can listen to
// changed this early. The store is held by reference and must outlive the settings.
Settings::Settings(ProgressStore& store, Log log) : store_(store), log_(std::move(log)) { reload(); }

void Settings::log(const std::string& line) const {
    if (log_) log_(line);
}

int Settings::readVolume(const char* key) const {
    const std::optional<int> stored = store_.number(key);
    if (!stored) {
        // An absent key is normal before the first change and stays quiet; only a key that reads
        // as text is logged.
        if (store_.text(key)) log(std::string("settings: ") + key + " holds no number; full volume instead");
        return kFullVolume;
    }
    // A stored value out of range is replaced, not clamped as in the setters: a stored -5 reads as
    // 100, while setMusicVolume(-5) gives 0.
    if (*stored < 0 || *stored > kFullVolume) {
        log(std::string("settings: ") + key + " is " + std::to_string(*stored) + ", not 0 to 100; full volume instead");
        return kFullVolume;
    }
    return *stored;
}

void Settings::reload() {
    musicVolume_ = readVolume(saved::kMusicVolume);
    effectsVolume_ = readVolume(saved::kEffectsVolume);
    // Set first, so that a missing or unknown name leaves normal and not the speed held before the
    // reload.
    typingSpeed_ = TypingSpeed::normal;
    if (const std::optional<std::string> name = store_.text(saved::kTypingSpeed)) {
        if (const std::optional<TypingSpeed> speed = typingSpeedNamed(*name)) typingSpeed_ = *speed;
        else log("settings: TypingSpeed \"" + *name + "\" is none of slow, normal, fast, instant; normal instead");
    }
    const std::optional<int> reduced = store_.number(saved::kReducedMotion);
    reducedMotion_ = reduced && *reduced == 1;
    if (reduced && *reduced != 0 && *reduced != 1)
        log("settings: ReducedMotion is " + std::to_string(*reduced) + ", not 0 or 1; full motion instead");
    changed();
}

bool Settings::kept(bool written, const char* key) {
    if (!written) log(std::string("settings: the store did not keep ") + key + "; it holds for this run");
    changed();
    return written;
}

bool Settings::setMusicVolume(int percent) {
    musicVolume_ = std::clamp(percent, 0, kFullVolume);
    return kept(store_.setNumber(saved::kMusicVolume, musicVolume_), saved::kMusicVolume);
}

bool Settings::setEffectsVolume(int percent) {
    effectsVolume_ = std::clamp(percent, 0, kFullVolume);
    return kept(store_.setNumber(saved::kEffectsVolume, effectsVolume_), saved::kEffectsVolume);
}

bool Settings::setTypingSpeed(TypingSpeed speed) {
    typingSpeed_ = speed;
    return kept(store_.setText(saved::kTypingSpeed, typingSpeedName(speed)), saved::kTypingSpeed);
}

bool Settings::setReducedMotion(bool on) {
    reducedMotion_ = on;
    return kept(store_.setNumber(saved::kReducedMotion, on ? 1 : 0), saved::kReducedMotion);
}

}  // namespace game
