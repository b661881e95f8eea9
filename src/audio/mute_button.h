// The button that mutes and unmutes the music.
#pragma once

#include "ui/button.h"

namespace moonshift {

class MuteButton : public Button {
public:
    MOONSHIFT_COMPONENT(MuteButton)
    void onTap() override;
};

}  // namespace moonshift
