/*
 * Moves the tutorial on by one sequence per accepted tap, through intro when that is set and
 * otherwise through the Tutorial of the scene's Level.
 */
#include "tutorial/text_next_button.h"

#include "board/level.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_intro.h"

namespace moonshift {

void TextNextButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.formerly("introTemplate", "TutorialScreenIntro");
    v.field("introTemplate", intro);
    v.field("oneUse", oneUse);
}

void TextNextButton::onTap() {
    if (oneUse) {
        doSound = false;
        // The first tap finds i at 0 and goes on; the second finds 1 and stops here.
        if (i > 0) return;
    }
    ++i;
    if (TutorialIntro* screens = intro.get()) {
        scene().startRoutine(object(), screens->nextSequence(true));
        return;
    }
    if (Level* level = scene().service<Level>())
        if (auto* tutorial = dynamic_cast<Tutorial*>(level->tutorial())) tutorial->nextSequence();
}

}  // namespace moonshift
