// The star map's button that plays the intro again.
#pragma once

#include "ui/button.h"

namespace moonshift {

class TutorialIntroButton : public Button {
public:
    MOONSHIFT_COMPONENT(TutorialIntroButton)
    void onTap() override;
    std::optional<game::ScreenRequest> requestOfTap() const override;
};

}  // namespace moonshift
