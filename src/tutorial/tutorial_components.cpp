/*
 * Adds the component types of the tutorials and the intro to the given registry. Each is named as
 * a template argument, so a new one needs its header here and its own line.
 */
#include "tutorial/tutorial_components.h"

#include "tutorial/intro_button.h"
#include "tutorial/intro_skip_button.h"
#include "tutorial/next_move_hint.h"
#include "tutorial/text_next_button.h"
#include "tutorial/text_sequence.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_intro.h"

namespace moonshift {

void registerTutorialComponents(engine::ComponentRegistry& registry) {
    registry.add<TextSequence>();
    registry.add<Tutorial>();
    registry.add<TextNextButton>();
    registry.add<TutorialIntro>();
    registry.add<TutorialIntroButton>();
    registry.add<IntroSkipButton>();
    registry.add<NextMoveHint>();
}

}  // namespace moonshift
