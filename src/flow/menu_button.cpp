/*
 * Turns a tap into opening or closing the linked menu; `to` wins when both flags are set, and with
 * neither the tap does nothing.
 */
#include "flow/menu_button.h"

#include "engine/scene/fields.h"
#include "flow/menu.h"

namespace moonshift {

void MenuButton::fields(engine::FieldVisitor& v) {
    moonshift::Button::fields(v);
    v.field("menu", menu);
    v.field("to", to);
    v.field("back", back);
    v.field("stopTime", stopTime);
}

void MenuButton::onTap() {
    Menu* shown = menu.get();
    if (!shown) return;
    if (to) shown->goToMenu(stopTime);
    else if (back) shown->backFromMenu(stopTime);
}

}  // namespace moonshift
