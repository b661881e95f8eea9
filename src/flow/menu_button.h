// The button that opens or closes its menu, pausing and resuming the level's clock when asked to.
#pragma once

#include "engine/scene/ref.h"
#include "ui/button.h"

namespace moonshift {

class Menu;

class MenuButton : public Button {
public:
    MOONSHIFT_COMPONENT(MenuButton)
    void fields(engine::FieldVisitor& v) override;
    void onTap() override;

    engine::Ref<Menu> menu;  // the menu it opens or closes
    bool to = false;
    bool back = false;
    bool stopTime = false;
};

}  // namespace moonshift
