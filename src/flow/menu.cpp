#include "flow/menu.h"

#include <cmath>

#include "board/level.h"
#include "engine/input/camera.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/tween/animate.h"
#include "flow/camera_rig.h"
#include "flow/hud.h"
#include "flow/screen_shape_position.h"

namespace moonshift {

void Menu::fields(engine::FieldVisitor& v) {
    v.field("inMenu", inMenu);
    v.field("mainMenu", mainMenu);
    v.field("menuPos", menuPos);
    v.field("buttons", buttons);
    v.field("textButtons", textButtons);
    v.field("otherSprites", otherSprites);
    v.field("restartObjects", restartObjects);
    v.field("parentMenu", parentMenu);
}

void Menu::start() {
    if (!parentMenu) return;
    inMenu = false;
    button(1, &Menu::disableButton, 0);
}

Menu::ButtonMotion& Menu::motionOf(const engine::SpriteRenderer& btn) {
    // Entries of buttons that are gone are dropped as we go, so the map stays as small as the menu.
    std::erase_if(motions_,
                  [](const auto& entry) { return !entry.second.fade.isPlaying() && entry.second.enable.done(); });
    return motions_[&btn];
}

void Menu::button(std::size_t i, void (Menu::*change)(engine::SpriteRenderer&, float), float value) {
    if (i >= buttons.size()) return;
    if (engine::SpriteRenderer* b = buttons[i].get()) (this->*change)(*b, value);
}

bool Menu::colliderOn(const engine::Object& btn) {
    for (const auto& c : btn.components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get()); collider && collider->enabled) return true;
    return false;
}

void Menu::disableColliderOfButton(engine::Object& btn) {
    for (const auto& c : btn.components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) collider->enabled = false;
}

engine::Routine Menu::enableColliderOfButton(engine::Object& btn, float delay) {
    engine::Ref<engine::Object> target(&btn);
    co_await engine::wait(delay);
    if (!target) co_return;
    for (const auto& c : target->components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) collider->enabled = true;
}

void Menu::disableButton(engine::SpriteRenderer& btn, float time) {
    ButtonMotion& m = motionOf(btn);
    m.fade.kill();
    m.enable.stop();
    disableColliderOfButton(btn.object());
    if (time <= 0) {
        btn.color.a = 0;
        m.fade = {};
    } else {
        m.fade = engine::tween::fade(btn, 0, time);
    }
}

void Menu::enableButton(engine::SpriteRenderer& btn, float delay) {
    ButtonMotion& m = motionOf(btn);
    m.fade.kill();
    m.enable.stop();
    m.fade = engine::tween::fade(btn, 1, 0.5f).setDelay(delay);
    m.enable = scene().startRoutine(object(), enableColliderOfButton(btn.object(), delay));
}

void Menu::reset() {
    for (const auto& b : buttons)
        if (engine::SpriteRenderer* s = b.get()) enableButton(*s, 0);
    inMenu = false;
}

void Menu::disableAll(float time) {
    for (const auto& b : buttons)
        if (engine::SpriteRenderer* s = b.get()) disableButton(*s, time);
}

void Menu::disableAllButTheWayBack(float time) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (!(inMenu && i == 1)) button(i, &Menu::disableButton, time);
}

void Menu::changeColors(engine::Color c) {
    // Colour only: each button keeps the alpha it has, half faded or not.
    for (const auto& t : textButtons)
        if (engine::TextRenderer* text = t.get()) text->color = {c.r, c.g, c.b, text->color.a};
    for (const auto& b : buttons)
        if (engine::SpriteRenderer* s = b.get()) s->color = {c.r, c.g, c.b, s->color.a};
    for (const auto& o : otherSprites)
        if (engine::SpriteRenderer* s = o.get()) s->color = {c.r, c.g, c.b, s->color.a};
}

void Menu::coverCounters(bool covered) {
    // The level's page stands below the board: the counters, shown or slid away, would show over it.
    if (mainMenu) return;
    if (Hud* hud = scene().service<Hud>()) hud->coverCounters(covered);
}

void Menu::onGameStart(float delay, bool hasRestart) {
    // A new screen starts with its menu closed, also when it was left from the open menu.
    inMenu = false;
    coverCounters(false);
    disableAll(0);
    button(0, &Menu::enableButton, delay);
    if (buttons.size() >= 3) button(2, &Menu::enableButton, delay);
    for (const auto& r : restartObjects)
        if (engine::Object* o = r.get()) o->setActive(hasRestart);
}

bool Menu::pageFromGroup(engine::Vec3& out) const {
    const engine::Camera* cam = scene().mainCamera();
    const engine::Object* group = cam ? cam->object().parent() : nullptr;
    if (!menuPos) return false;
    out = menuPos->position() - (group ? group->position() : engine::Vec3{});
    return true;
}

void Menu::update() {
    // The star map's drag moves the page and the camera's group together; only a move of the page
    // against the group (a new layout) sends the camera after it.
    // The page opened from this one holds the camera instead.
    if (!inMenu || !menuPos || openSubMenu()) return;
    ScreenShapePosition::followDownTo(*menuPos);
    engine::Vec3 now;
    if (!pageFromGroup(now)) return;
    const engine::Vec3 d = now - pageFromGroup_;
    if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) return;
    pageFromGroup_ = now;
    if (auto* rig = scene().service<CameraRig>()) rig->followMenuPage(menuPos->position());
}

void Menu::goToMenu(bool stopTime) {
    // The page opened from has its own way back, which waits under this page's.
    if (Menu* parent = parentMenu.get()) {
        parent->openSubMenu_ = this;
        parent->button(1, &Menu::disableButton, 0.3f);
    }
    if (auto* rig = scene().service<CameraRig>(); rig && menuPos) {
        const engine::Vec3 at = menuPos->position();
        if (mainMenu) rig->glideToHoldingTheDrag(at);
        else rig->glideTo(at);
    }
    pageFromGroup(pageFromGroup_);
    inMenu = true;
    coverCounters(true);
    button(0, &Menu::disableButton, 0.3f);
    if (buttons.size() >= 3) button(2, &Menu::disableButton, 0.3f);
    button(1, &Menu::enableButton, 0.5f);
    if (stopTime)
        if (Level* level = scene().service<Level>()) level->pauseTime();
}

void Menu::backFromMenu(bool stopTime) {
    Menu* parent = parentMenu.get();
    if (auto* rig = scene().service<CameraRig>()) {
        // Back to the page this one was opened from, else to the screen itself.
        if (parent && parent->menuPos) {
            ScreenShapePosition::followDownTo(*parent->menuPos);
            rig->glideTo(parent->menuPos->position());
        } else {
            rig->glideBack();
        }
    }
    inMenu = false;
    if (parent) {
        parent->openSubMenu_ = nullptr;
        parent->pageFromGroup(parent->pageFromGroup_);
        if (parent->inMenu) parent->button(1, &Menu::enableButton, 0.5f);
    }
    coverCounters(false);
    button(1, &Menu::disableButton, 0.3f);
    // Back on a level that ended while the menu was open: the awards panel is the way on, and the
    // menu stays hidden as at every level's end.
    Level* level = scene().service<Level>();
    if (level && level->hasEnded()) return;
    button(0, &Menu::enableButton, 0.5f);
    if (buttons.size() >= 3) button(2, &Menu::enableButton, 0.5f);
    // 1 s here and the 0.8 s the level adds: the clock runs 1.8 s after the tap. The routine is the
    // level's own code, so it is tied to the level's life: a level left in the meantime is not resumed.
    if (stopTime && level) scene().startRoutine(level->object(), level->resumeTime(1));
}

}  // namespace moonshift
