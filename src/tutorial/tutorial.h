// The texts of a tutorial level: shown one after another while the player tries the board, moved on
// by the next button, and a closing text once the board is solved before the game goes on.
#pragma once

#include <string>
#include <vector>

#include "board/level_tutorial.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace moonshift {

class Level;
class LevelButton;
class TextNextButton;
class TextSequence;

class Tutorial : public engine::Component, public LevelTutorial {
public:
    MOONSHIFT_COMPONENT(Tutorial)
    void fields(engine::FieldVisitor& v) override;
    void start() override;   // every text hidden, back to the first
    void update() override;  // lets the clock run once the last text stands whole

    std::vector<engine::Ref<TextSequence>> sequences;  // at least one
    engine::Ref<TextSequence> closingText;             // optional, once the board is solved

private:
    int current_ = 0;
    float timeToNextTutorial = 5;
    bool doingLastSeq = false;

public:
    // The name of the level button (an object of the star map) whose level follows this one.
    std::string nextTutorial;

    void startEverything();
    // The current text, 2 s from now. The level's clock is held from now until the last text of
    // the list stands whole: no time runs out while the player reads.
    void startSequence() override;
    // A tap on the next button: finish the text that is typing, else on to the next text.
    void nextSequence();
    void doLastSequence();
    engine::Routine loadNextTutorial() override;

    // The level button named by nextTutorial, or null.
    LevelButton* nextTutorialButton() const;
    int current() const { return current_; }
    bool showingLastSequence() const { return doingLastSeq; }
    float closingWait() const { return timeToNextTutorial; }
    bool holdsClock() const { return holdsClock_; }

private:
    TextSequence* step(int i) const;
    // The next button shows while a tap on it acts: a text still typing, or another text to come.
    void showNextButton();
    Level* level() const;
    bool holdsClock_ = false;
    std::vector<engine::Ref<TextNextButton>> nextButtons_;  // found once, at the start
};

}  // namespace moonshift
