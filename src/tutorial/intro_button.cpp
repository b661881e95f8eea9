/*
 * Passes a tap to the scene's TutorialHost; without one nothing happens.
 */
#include "tutorial/intro_button.h"

#include "engine/scene/scene.h"
#include "tutorial/tutorial_host.h"

namespace moonshift {

void TutorialIntroButton::onTap() {
    if (TutorialHost* host = scene().service<TutorialHost>()) host->openIntro();
}

}  // namespace moonshift
