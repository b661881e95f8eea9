// The player's help in a level: the undo and hint buttons of the level's corner and their keys on the
// desktop (Ctrl+Z or U takes a move back, H asks for a hint).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/button.h"

namespace engine {
class SpriteRenderer;
}

namespace moonshift {

class Level;
class Menu;

class UndoButton : public Button {
public:
    MOONSHIFT_COMPONENT(UndoButton)
    void onTap() override;
};

class HintButton : public Button {
public:
    MOONSHIFT_COMPONENT(HintButton)
    void onTap() override;
};

// Shows the buttons where the level has play, with the menu's own fades and in its colour: beside the
// menu's button while the menu is closed, and hidden (no tap area) before play begins, during a
// tutorial's texts, once the level is solved and while the menu is open.
class PlayHelp : public engine::Component {
public:
    MOONSHIFT_COMPONENT(PlayHelp)
    void fields(engine::FieldVisitor& v) override;
    void start() override;   // the buttons start hidden
    void update() override;  // follows the level's play and the menu; the keys

    engine::Ref<Menu> menu;  // the level's menu: its button 0 stands beside these, its fades are theirs
    std::vector<engine::Ref<engine::SpriteRenderer>> buttons;
    // Key names as the backend reports them.
    std::vector<std::string> undoKeys{"Ctrl+Z", "U"};
    std::vector<std::string> hintKeys{"H"};

    bool shown() const { return shown_; }
    // Whether the level on screen has play the buttons can help with now.
    bool wanted() const;

private:
    void show(bool on, float fadeSeconds);
    // A key acts while a level is on screen and its menu is closed; a refusal shows on the board.
    bool keysAct() const;

    bool shown_ = true;
};

}  // namespace moonshift
