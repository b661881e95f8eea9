// The in-level buttons that change the screen: back to the star map, next level, restart.
#pragma once

#include "ui/button.h"

namespace moonshift {

class BackToStarMapButton : public Button {
public:
    MOONSHIFT_COMPONENT(BackToStarMapButton)
    void onTap() override;
    std::optional<game::ScreenRequest> requestOfTap() const override;
};

class NextLevelButton : public Button {
public:
    MOONSHIFT_COMPONENT(NextLevelButton)
    void onTap() override;
    std::optional<game::ScreenRequest> requestOfTap() const override;
};

class RestartButton : public Button {
public:
    MOONSHIFT_COMPONENT(RestartButton)
    void onTap() override;
    std::optional<game::ScreenRequest> requestOfTap() const override;
};

}  // namespace moonshift
