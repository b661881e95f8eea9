// The in-level buttons that start a change of screen: back to the star map, on to the next level,
// and the same level again.
#pragma once

#include "ui/button.h"

namespace moonshift {

class BackToStarMapButton : public Button {
public:
    MOONSHIFT_COMPONENT(BackToStarMapButton)
    void onTap() override;
};

class NextLevelButton : public Button {
public:
    MOONSHIFT_COMPONENT(NextLevelButton)
    void onTap() override;
};

class RestartButton : public Button {
public:
    MOONSHIFT_COMPONENT(RestartButton)
    void onTap() override;
};

}  // namespace moonshift
