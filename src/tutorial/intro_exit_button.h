// The way out of the intro to the star map: the intro counts as seen from then on.
#pragma once

#include "ui/button.h"

namespace moonshift {

class IntroExitButton : public Button {
public:
    MOONSHIFT_COMPONENT(IntroExitButton)
    void onTap() override;

private:
    bool used_ = false;  // one tap leaves; more would only be dropped by the busy flow
};

}  // namespace moonshift
