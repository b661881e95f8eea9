// A menu: buttons that fade in and out and a page the camera glides to while it is open.
#pragma once

#include <map>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace moonshift {

// A hidden button loses its tap area; opening the in-level menu can pause the level's clock.
class Menu : public engine::Component {
public:
    MOONSHIFT_COMPONENT(Menu)
    void fields(engine::FieldVisitor& v) override;
    // While the menu is open, the camera stays on its page when the window's new shape moves it.
    void update() override;

    bool inMenu = false;
    bool mainMenu = false;  // the star-map menu: the map's drag is off during the camera move
    engine::Ref<engine::Object> menuPos;
    // 0 opens the menu, 1 closes it, 2 (optional) is shown together with 0 while the menu is closed.
    std::vector<engine::Ref<engine::SpriteRenderer>> buttons;
    std::vector<engine::Ref<engine::TextRenderer>> textButtons;
    std::vector<engine::Ref<engine::SpriteRenderer>> otherSprites;
    std::vector<engine::Ref<engine::Object>> restartObjects;  // shown only when the level may be restarted
    // A page opened from another menu's page (the settings from the star map's menu): closing it
    // leads back to that page, which stays open; it starts closed.
    engine::Ref<Menu> parentMenu;
    void start() override;

    void goToMenu(bool stopTime);
    void backFromMenu(bool stopTime);
    void disableButton(engine::SpriteRenderer& btn, float time);
    void enableButton(engine::SpriteRenderer& btn, float delay);
    engine::Routine enableColliderOfButton(engine::Object& btn, float delay);
    void disableColliderOfButton(engine::Object& btn);
    void reset();
    void disableAll(float time);
    // disableAll at the end of a level: a menu that is open, or opening, keeps its close button, so
    // the player is never left on the menu page without a way back to the board.
    void disableAllButTheWayBack(float time);
    void changeColors(engine::Color c);
    void onGameStart(float delay, bool hasRestart);

    // Whether a button's tap area is on now.
    static bool colliderOn(const engine::Object& btn);
    // The page opened from this one that is open now, if any.
    Menu* openSubMenu() const { return openSubMenu_.get() && openSubMenu_->inMenu ? openSubMenu_.get() : nullptr; }

private:
    void coverCounters(bool covered);
    // The fade and the pending switch-on of one button: a newer call replaces both, so a button that
    // was hidden again is not brought back by an older fade-in.
    struct ButtonMotion {
        engine::TweenRef fade;
        engine::RoutineHandle enable;
    };
    ButtonMotion& motionOf(const engine::SpriteRenderer& btn);
    void button(std::size_t i, void (Menu::*change)(engine::SpriteRenderer&, float), float value);

    std::map<const engine::SpriteRenderer*, ButtonMotion> motions_;
    engine::Ref<Menu> openSubMenu_;  // a page opened from this one, open now
    // Where the page stood, seen from the camera's group, when the camera was sent to it.
    engine::Vec3 pageFromGroup_;
    bool pageFromGroup(engine::Vec3& out) const;
};

}  // namespace moonshift
