// The button that mutes and unmutes the music.
#pragma once

#include "progress/button_class.h"

class MuteButton : public ButtonClass {
public:
    MOONSHIFT_COMPONENT(MuteButton)
    void DoButton() override;
};
