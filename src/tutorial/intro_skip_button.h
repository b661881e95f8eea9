// The way out of an intro the player asked to see again: the star map, from the intro or one of its
// tutorial levels, at any time.
#pragma once

#include "ui/button.h"

namespace moonshift {

class IntroSkipButton : public Button {
public:
    MOONSHIFT_COMPONENT(IntroSkipButton)
    void onTap() override;
};

}  // namespace moonshift
