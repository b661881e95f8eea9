/*
 * Leads a level through its texts, with `cur` as the index of the one in turn. startSequence types
 * that text, nextSequence finishes it or replaces it, and loadNextTutorial shows the closing text
 * before handing over to the host. nextSequence is not driven by taps alone: a TextSequence with
 * doNextSeq set calls it too.
 */
#include "tutorial/tutorial.h"

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "progress/level_button.h"
#include "tutorial/text_sequence.h"
#include "tutorial/tutorial_host.h"

namespace moonshift {

void Tutorial::fields(engine::FieldVisitor& v) {
    v.field("sequences", sequences);
    v.field("lastSeq", lastSeq);
    v.field("nextTutorial", nextTutorial);
}

void Tutorial::start() { startEverything(); }

TextSequence* Tutorial::step(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < sequences.size() ? sequences[static_cast<std::size_t>(i)].get()
                                                                    : nullptr;
}

void Tutorial::startEverything() {
    for (const auto& s : sequences)
        if (TextSequence* text = s.get()) text->disable();
    cur = 0;
}

void Tutorial::startSequence() {
    if (TextSequence* text = step(cur)) scene().startRoutine(text->object(), text->enable(2));
}

void Tutorial::nextSequence() {
    if (doingLastSeq) {
        if (TextSequence* last = lastSeq.get()) last->doFinish();
        // Whether a tap shortens the closing text's stay is open; the wait under way keeps its length.
        timeToNextTutorial = 4;
        return;
    }
    TextSequence* now = step(cur);
    if (!now) return;
    // Finishing and moving on take separate calls: with two texts and cur 0, the first call
    // completes text 0, the second hides it and enables text 1.
    if (!now->finished) {
        now->doFinish();
        return;
    }
    // The list does not wrap: the last text stays until the board is solved.
    if (static_cast<std::size_t>(cur) + 1 >= sequences.size()) return;
    now->disable();
    ++cur;
    if (TextSequence* following = step(cur)) scene().startRoutine(following->object(), following->enable(0));
}

void Tutorial::doLastSequence() {
    // From here on nextSequence reaches only the closing text, so cur no longer moves.
    doingLastSeq = true;
    if (TextSequence* last = lastSeq.get()) scene().startRoutine(last->object(), last->enable(0));
}

engine::Routine Tutorial::loadNextTutorial() {
    engine::Ref<Tutorial> self(this);
    if (lastSeq) {
        if (TextSequence* now = step(cur)) now->disable();
        doLastSequence();
        co_await engine::wait(timeToNextTutorial);
        // The tutorial may be gone after the wait, so the reference is tested before any member is
        // used.
        if (!self) co_return;
    }
    // Without a lastSeq this is reached at once, with no wait.
    if (TutorialHost* host = scene().service<TutorialHost>()) host->continueTutorial();
}

// Null covers three cases: no name set, no object of that name, or an object without a
// LevelButton.
LevelButton* Tutorial::nextTutorialButton() const {
    if (nextTutorial.empty()) return nullptr;
    const engine::Object* o = scene().find(nextTutorial);
    return o ? o->getComponent<LevelButton>() : nullptr;
}

}  // namespace moonshift
