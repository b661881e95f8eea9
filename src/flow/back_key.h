// Escape and the phone's back button: the menu of the screen on show opens or closes; an intro played
// again (it has no menu) is left for the star map.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace moonshift {

class Menu;
class MenuButton;

// Exactly as a tap on the menu's own button would.
class BackKey : public engine::Component {
public:
    MOONSHIFT_COMPONENT(BackKey)
    void fields(engine::FieldVisitor& v) override;
    void update() override;

    // Key names as the backend reports them; SDL calls the phone's back button "AC Back".
    std::vector<std::string> keys{"Escape", "AC Back"};

    // What one press does; dropped while a change of screen runs or while the button a tap would
    // need is hidden (fading, or not shown on this screen at all), unless an intro seen before is on
    // screen, which it leaves.
    void press();

private:
    Menu* menuOnShow() const;
    MenuButton* tappableButton(const Menu& menu) const;
};

}  // namespace moonshift
