/*
 * Passes a tap to the scene's TutorialHost to skip the intro, and does nothing without one.
 */
#include "tutorial/intro_skip_button.h"

#include "engine/scene/scene.h"
#include "tutorial/tutorial_host.h"

namespace moonshift {

void IntroSkipButton::onTap() {
    if (TutorialHost* host = scene().service<TutorialHost>()) host->skipIntro();
}

}  // namespace moonshift
