/*
 * Offers undo and hint in two ways, by buttons and by keys, and both end in the same calls on the
 * Level service. Each update() compares wanted() with the last state and lets the level's menu do
 * the fading, then copies the menu button's colour and handles the keys. Keys follow their own,
 * looser test in keysAct(), so they can reach the level while the buttons are hidden.
 */
#include "flow/play_help.h"

#include <algorithm>

#include "board/level.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "flow/menu.h"
#include "flow/screen_flow.h"
#include "game/level_session.h"

namespace moonshift {

void UndoButton::onTap() {
    if (Level* level = scene().service<Level>()) level->undo();
}

void HintButton::onTap() {
    if (Level* level = scene().service<Level>()) level->askHint();
}

void PlayHelp::fields(engine::FieldVisitor& v) {
    v.field("menu", menu);
    v.field("buttons", buttons);
    v.field("undoKeys", undoKeys);
    v.field("hintKeys", hintKeys);
}

// shown_ begins as true so that this first call passes the check for no change in show(). The time
// of 0 hides the buttons at once instead of fading them.
void PlayHelp::start() { show(false, 0); }

bool PlayHelp::wanted() const {
    const Menu* levelMenu = menu.get();
    if (!levelMenu || !levelMenu->object().activeInHierarchy() || levelMenu->inMenu) return false;
    // Beside the menu's own button: where it cannot be tapped (fading, hidden), neither can these.
    const engine::SpriteRenderer* opener = levelMenu->buttons.empty() ? nullptr : levelMenu->buttons[0].get();
    // The opener's tap area comes on only after its delay: when onGameStart gets 3, these buttons
    // begin to fade in about 3 s later, not together with the menu's.
    if (!opener || !Menu::colliderOn(opener->object())) return false;
    const Level* level = scene().service<Level>();
    const game::LevelSession* session = level ? level->session() : nullptr;
    return session && session->tapsAct();
}

void PlayHelp::show(bool on, float fadeSeconds) {
    // update() calls this again and again, and without this check each call would restart the
    // fade.
    if (on == shown_) return;
    shown_ = on;
    Menu* levelMenu = menu.get();
    for (const auto& ref : buttons) {
        engine::SpriteRenderer* sprite = ref.get();
        if (!sprite) continue;
        if (!levelMenu) {
            sprite->object().setActive(on);
        } else if (on) {
            levelMenu->enableButton(*sprite, 0);
        } else {
            levelMenu->disableButton(*sprite, fadeSeconds);
        }
    }
}

// Does not ask wanted(): a key pressed before the buttons appear still goes to the level, which
// decides what to do with it.
bool PlayHelp::keysAct() const {
    const auto* flow = scene().service<ScreenFlow>();
    if (!flow || flow->busy() || !flow->levelShown()) return false;
    const Menu* levelMenu = menu.get();
    return !(levelMenu && levelMenu->inMenu);
}

void PlayHelp::update() {
    show(wanted(), 0.3f);
    // In the colour of the menu's own button (the level's), each with its own fade.
    const Menu* levelMenu = menu.get();
    if (const engine::SpriteRenderer* opener =
            levelMenu && !levelMenu->buttons.empty() ? levelMenu->buttons[0].get() : nullptr)
        for (const auto& ref : buttons)
            if (engine::SpriteRenderer* sprite = ref.get())
                sprite->color = {opener->color.r, opener->color.g, opener->color.b, sprite->color.a};
    for (const std::string& key : scene().keys()) {
        const bool undo = std::find(undoKeys.begin(), undoKeys.end(), key) != undoKeys.end();
        const bool hint = std::find(hintKeys.begin(), hintKeys.end(), key) != hintKeys.end();
        // Tested for each key, after the name, so an unbound key costs no lookup. A key in both
        // lists counts as undo.
        if (!(undo || hint) || !keysAct()) continue;
        Level* level = scene().service<Level>();
        if (!level) continue;
        if (undo) level->undo();
        else level->askHint();
    }
}

}  // namespace moonshift
