#include "flow/menu_button.h"

#include "engine/scene/fields.h"
#include "flow/menu.h"

void MenuButton::fields(engine::FieldVisitor& v) {
    moonshift::Button::fields(v);
    v.field("Menu", Menu);
    v.field("to", to);
    v.field("back", back);
    v.field("stopTime", stopTime);
}

void MenuButton::onTap() {
    ::Menu* menu = Menu.get();
    if (!menu) return;
    if (to) menu->GoToMenu(stopTime);
    else if (back) menu->BackFromMenu(stopTime);
}
