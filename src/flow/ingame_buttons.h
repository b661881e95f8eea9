// The in-level buttons that start a change of screen: back to the star map, on to the next level,
// and the same level again.
#pragma once

#include "progress/button_class.h"

class Ingame_BackToMenu : public ButtonClass {
public:
    MOONSHIFT_COMPONENT(Ingame_BackToMenu)
    void DoButton() override;
};

class Ingame_ContinueToNextLevel : public ButtonClass {
public:
    MOONSHIFT_COMPONENT(Ingame_ContinueToNextLevel)
    void DoButton() override;
};

class Ingame_RestartSameLevel : public ButtonClass {
public:
    MOONSHIFT_COMPONENT(Ingame_RestartSameLevel)
    void DoButton() override;
};
