// The player's settings: the music's and the effects' volumes, how fast texts are typed, and reduced
// motion. Kept in the game's store the moment they change; the views that apply them read them here.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/listeners.h"
#include "game/progress_store.h"

namespace game {

enum class TypingSpeed { slow, normal, fast, instant };
const char* typingSpeedName(TypingSpeed speed);  // "slow", "normal", "fast", "instant"
std::optional<TypingSpeed> typingSpeedNamed(const std::string& name);

class Settings {
public:
    using Log = std::function<void(const std::string&)>;
    // Reads what the store holds; a value the game never writes is logged and the default used.
    explicit Settings(ProgressStore& store, Log log = {});

    static constexpr int kFullVolume = 100;

    int musicVolume() const { return musicVolume_; }  // percent, 0 to 100
    int effectsVolume() const { return effectsVolume_; }
    TypingSpeed typingSpeed() const { return typingSpeed_; }
    bool reducedMotion() const { return reducedMotion_; }

    // Each takes effect at once and is written at once (a volume is held to 0..100); false when the
    // store did not keep it (the setting still holds for this run).
    bool setMusicVolume(int percent);
    bool setEffectsVolume(int percent);
    bool setTypingSpeed(TypingSpeed speed);
    bool setReducedMotion(bool on);

    // The seconds between two typed characters; 0 for instant (the whole text at once).
    static float typingStepSeconds(TypingSpeed speed);
    float typingStepSeconds() const { return typingStepSeconds(typingSpeed_); }

    // Reads the store again (after everything was erased: the defaults).
    void reload();

    // After any change, and after reload.
    Listeners<> changed;

private:
    int readVolume(const char* key) const;
    bool kept(bool written, const char* key);
    void log(const std::string& line) const;

    ProgressStore& store_;
    Log log_;
    int musicVolume_ = kFullVolume;
    int effectsVolume_ = kFullVolume;
    TypingSpeed typingSpeed_ = TypingSpeed::normal;
    bool reducedMotion_ = false;
};

}  // namespace game
