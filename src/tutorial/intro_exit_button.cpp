/*
 * Acts on the first tap only: it stores that the intro was seen, then asks the host, if there is
 * one, to leave.
 */
#include "tutorial/intro_exit_button.h"

#include "engine/scene/scene.h"
#include "progress/saved_progress.h"
#include "tutorial/tutorial_host.h"

namespace moonshift {

void IntroExitButton::onTap() {
    if (used_) return;
    used_ = true;
    SavedProgress(scene().settings()).setIntroSeen();
    if (TutorialHost* host = scene().service<TutorialHost>()) host->leaveIntro();
}

}  // namespace moonshift
