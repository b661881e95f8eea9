// Every short sound of the game, played one-shot on the one effects player so that they overlap.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "ui/button_sound.h"

namespace engine {
class EffectsPlayer;
}

class SoundEffects : public engine::Component, public moonshift::ButtonSound {
public:
    MOONSHIFT_COMPONENT(SoundEffects)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;

    engine::Ref<engine::EffectsPlayer> audioPlayer;  // the object's own effects player when not set
    std::string moveSound;
    std::vector<std::string> buttonSounds;

private:
    int b = 0;  // the next button clip

public:
    std::string clockSound;
    std::string stepSound;
    std::string vorhangSound;
    std::string nogoSound;
    std::string success;
    std::vector<std::string> awards;  // 0 completion, 1 time, 2 steps
    std::vector<std::string> keys;

private:
    bool i = false;  // key clicks sound on every second character

public:
    void playMoveSound();
    void playButtonSound() override;
    void playClockSound(float vol);
    void playStepSound(float vol);  // 0.1 s later
    void playCurtainSound();
    void playNogoSound();
    void playTypingKeySound();
    void playAwardMenuSound();
    void playAwardSound(int awardNr);

private:
    void play(const std::string& clip, float volume);
    engine::Routine playStepLater(float vol);
};
