/*
 * Adds the tutorial component types to the caller's registry: the text sequences, the tutorial and
 * its intro, the buttons that go with them, and the hint for the next move.
 */
#include "scene/tutorial_components.h"

#include "tutorial/intro_button.h"
#include "tutorial/intro_skip_button.h"
#include "tutorial/next_move_hint.h"
#include "tutorial/text_next_button.h"
#include "tutorial/text_sequence.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_intro.h"

void registerTutorialComponents(engine::ComponentRegistry& registry) {
    registry.add<moonshift::TextSequence>();
    registry.add<moonshift::Tutorial>();
    registry.add<moonshift::TextNextButton>();
    registry.add<moonshift::TutorialIntro>();
    registry.add<moonshift::TutorialIntroButton>();
    registry.add<moonshift::IntroSkipButton>();
    registry.add<moonshift::NextMoveHint>();
}
