// The random mode's button on the star map: locked until every constellation is complete, then an
// endless series of levels drawn from its pool, and fresh boards once the pool has all been shown.
// The series (its score, what it has shown) is the game's progress.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/level_parameters.h"
#include "board/rules/board_code.h"
#include "engine/scene/ref.h"
#include "engine/scene/template_ref.h"
#include "ui/button.h"

namespace moonshift {

class Level;
class ScoreMenu;

// The next level of a series: a board of the pool, or a fresh board to be made.
struct ModeDraw {
    engine::TemplateRef pool;
    std::optional<board::BoardRequest> fresh;
};

class ModeSelect : public Button {
public:
    MOONSHIFT_COMPONENT(ModeSelect)
    void fields(engine::FieldVisitor& v) override;
    void awake() override;       // makes the pool's templates from the level files the scene data names
    void checkFiles() override;  // reads and checks the pool's files before the game starts
    void start() override;       // the emblem (hidden) and the lock, as the locked mode shows them
    void onTap() override;       // starts the series if the mode is open; a locked tap is only the press
    std::optional<game::ScreenRequest> requestOfTap() const override;
    game::ScreenDecision previewOf(const game::ScreenRequest& request) const override;  // the launcher's

    bool randomMode = false;                    // the mode's levels show the awards and offer the restart
    std::vector<std::string> randomLevelFiles;  // the pool, as level files below the data folder
    std::vector<engine::TemplateRef> randomLevels;
    engine::Ref<Level> curLevel;  // the level of the mode on screen; set by the screen flow
    CounterType counterType = CounterType::None;
    bool unlocked = false;               // open from the start, whatever the constellations say
    engine::TemplateRef questionMark;    // the emblem: on the map once open, at the planet's place in play
    engine::Ref<engine::Object> emblem;  // the emblem's copy on the map, a child of the button
    engine::Ref<engine::Object> lock;    // shown while the mode is locked
    engine::Ref<ScoreMenu> scoreMenu;    // the summary of a series, shown when the player leaves it

    // One of the pool, drawn uniformly; every draw on its own, so a level may come twice in a row.
    // Empty when the pool is.
    engine::TemplateRef getLevel() const;
    // The series' next level, as the game's progress draws it: boards of the pool until every one
    // has been shown in this series, then fresh boards (an empty draw when the pool is empty).
    ModeDraw drawLevel() const;
    // Whether the mode is open, as the game's progress says.
    bool isOpen() const;
    // The emblem or the lock, as the mode is open or not.
    void showLockState() { showLockState(isOpen()); }
    // Counts the level just played, before the next one.
    void countLevel();
    // A series starts from the star map: no score, nothing played.
    void startSeries();
    int levelsPlayed() const;
    int score() const;
    // The series just left: its score and the best of every series, on the score menu.
    void showSummary();

    // What a level of the mode takes when it is set up (Level::setValues).
    ModeParameters parameters() const;

private:
    void showLockState(bool open);
    void loadPool();
};

}  // namespace moonshift
