/*
 * Counts each playFromIntro call and answers it with an empty routine.
 */
#include "typing_fixture.h"

namespace {

engine::Routine nothingToDo() { co_return; }

}  // namespace

engine::Routine RecordingTutorialHost::playFromIntro(moonshift::TutorialIntro&, moonshift::LevelButton&) {
    ++introPlays;
    return nothingToDo();
}
