#include "flow/back_key.h"

#include <algorithm>

#include "audio/sound_effects.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "flow/menu.h"
#include "flow/menu_button.h"
#include "flow/screen_flow.h"

namespace moonshift {

void BackKey::fields(engine::FieldVisitor& v) { v.field("keys", keys); }

void BackKey::update() {
    // Two listed keys in one frame make two presses.
    for (const std::string& key : scene().keys())
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) press();
}

Menu* BackKey::menuOnShow() const {
    const auto* flow = scene().service<ScreenFlow>();
    if (!flow) return nullptr;
    // The flow shows at most one of its menus at a time; a page opened from it (the settings) comes
    // first, so that the key leads back one page at a time.
    for (Menu* menu : {flow->levelMenu.get(), flow->starMapMenu.get()})
        if (menu && menu->object().activeInHierarchy()) {
            while (Menu* sub = menu->openSubMenu()) menu = sub;
            return menu;
        }
    return nullptr;
}

MenuButton* BackKey::tappableButton(const Menu& menu) const {
    for (engine::Component* c : scene().components()) {
        auto* button = dynamic_cast<MenuButton*>(c);
        if (!button || !button->isLive() || button->menu.get() != &menu) continue;
        // An open menu needs a button with `back` set, a closed one a button with `to` set.
        if (!(menu.inMenu ? button->back : button->to)) continue;
        if (Menu::colliderOn(button->object())) return button;
    }
    return nullptr;
}

void BackKey::press() {
    auto* flow = scene().service<ScreenFlow>();
    if (!flow || flow->busy()) return;
    Menu* menu = menuOnShow();
    MenuButton* button = menu ? tappableButton(*menu) : nullptr;
    SoundEffects* sounds = scene().service<SoundEffects>();
    if (button) {
        if (sounds) sounds->playButtonSound();
        button->onTap();
        return;
    }
    // The intro and its tutorial levels have no menu: for a player who has seen them, the key leaves.
    if (flow->introSkippable()) {
        if (sounds) sounds->playButtonSound();
        flow->skipIntro();
    }
}

}  // namespace moonshift
