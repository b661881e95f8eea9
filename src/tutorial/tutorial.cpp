/*
 * Walks a level through its list of texts and then an optional closing text. One index and one
 * flag for the closing text tell the taps, the frame update and the next buttons where things
 * stand. startSequence holds the level's clock and shows the current text, and taps finish that
 * text or move the index on. The frame update polls the text's finished flag to release the clock.
 * loadNextTutorial ends the tutorial by handing over to the host.
 */
#include "tutorial/tutorial.h"

#include "board/level.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "progress/level_button.h"
#include "tutorial/text_next_button.h"
#include "tutorial/text_sequence.h"
#include "tutorial/tutorial_host.h"

namespace moonshift {

void Tutorial::fields(engine::FieldVisitor& v) {
    v.field("sequences", sequences);
    v.formerly("closingText", "lastSeq");
    v.field("closingText", closingText);
    v.field("nextTutorial", nextTutorial);
}

void Tutorial::start() {
    for (TextNextButton* button : object().getComponentsInChildren<TextNextButton>(true))
        nextButtons_.emplace_back(button);
    startEverything();
}

// Null for an index outside the list or an empty reference, so callers test the pointer. The sign
// is checked first because a negative index cast to size_t would become huge.
TextSequence* Tutorial::step(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < sequences.size() ? sequences[static_cast<std::size_t>(i)].get()
                                                                    : nullptr;
}

void Tutorial::startEverything() {
    for (const auto& s : sequences)
        if (TextSequence* text = s.get()) text->disable();
    current_ = 0;
}

// Climbs from the tutorial's own object through its parents; the nearest Level wins.
Level* Tutorial::level() const {
    for (const engine::Object* o = &object(); o; o = o->parent())
        if (Level* own = o->getComponent<Level>()) return own;
    return nullptr;
}

void Tutorial::startSequence() {
    holdsClock_ = true;
    if (Level* board = level()) board->holdClock(true);
    if (TextSequence* text = step(current_)) scene().startRoutine(text->object(), text->enable(2));
}

void Tutorial::update() {
    showNextButton();
    if (!holdsClock_) return;
    const TextSequence* now = step(current_);
    // Adding one to the index, rather than taking one from the size, keeps an empty list from
    // wrapping around. With three texts, index 2 gives 3 >= 3 and is the last.
    const bool lastOfTheList = static_cast<std::size_t>(current_) + 1 >= sequences.size();
    // A tutorial without texts holds nothing.
    if (now && (!now->finished || !lastOfTheList)) return;
    // Clearing the flag makes later frames return early, so the level is released once per hold.
    holdsClock_ = false;
    if (Level* board = level()) board->holdClock(false);
}

void Tutorial::showNextButton() {
    const TextSequence* now = doingLastSeq ? closingText.get() : step(current_);
    const bool moreToCome = !doingLastSeq && static_cast<std::size_t>(current_) + 1 < sequences.size();
    // The last text stays until the board is solved: once it stands whole a tap would do nothing.
    const bool tapActs = moreToCome || !now || !now->finished;
    for (const auto& ref : nextButtons_)
        if (TextNextButton* button = ref.get(); button && button->object().activeSelf() != tapActs)
            button->object().setActive(tapActs);
}

void Tutorial::nextSequence() {
    if (doingLastSeq) {
        if (TextSequence* last = closingText.get()) last->doFinish();
        // Whether a tap shortens the closing text's stay is open; the wait under way keeps its length.
        timeToNextTutorial = 4;
        return;
    }
    TextSequence* now = step(current_);
    if (!now) return;
    if (!now->finished) {
        now->doFinish();
        return;
    }
    // The list does not wrap: the last text stays until the board is solved.
    if (static_cast<std::size_t>(current_) + 1 >= sequences.size()) return;
    now->dismiss();
    ++current_;
    if (TextSequence* following = step(current_)) scene().startRoutine(following->object(), following->enable(0));
}

void Tutorial::doLastSequence() {
    doingLastSeq = true;
    if (TextSequence* last = closingText.get()) scene().startRoutine(last->object(), last->enable(0));
}

engine::Routine Tutorial::loadNextTutorial() {
    // The tutorial can be destroyed during the wait, so self is tested before any member is
    // touched again.
    engine::Ref<Tutorial> self(this);
    if (closingText) {
        // A board solved within the first text's 2 s delay would otherwise get that text alongside
        // the closing one.
        if (TextSequence* now = step(current_)) now->dismiss();
        doLastSequence();
        co_await engine::wait(timeToNextTutorial);
        if (!self) co_return;
    }
    if (TutorialHost* host = scene().service<TutorialHost>()) host->continueTutorial();
}

LevelButton* Tutorial::nextTutorialButton() const {
    if (nextTutorial.empty()) return nullptr;
    const engine::Object* o = scene().find(nextTutorial);
    return o ? o->getComponent<LevelButton>() : nullptr;
}

}  // namespace moonshift
