/*
 * Sends a tap to the scene's TutorialHost to open the intro; requestOfTap reports openIntro on the
 * same condition, that a host exists.
 */
#include "tutorial/intro_button.h"

#include "engine/scene/scene.h"
#include "tutorial/tutorial_host.h"

namespace moonshift {

std::optional<game::ScreenRequest> TutorialIntroButton::requestOfTap() const {
    if (!scene().service<TutorialHost>()) return std::nullopt;
    return game::ScreenRequest{game::ScreenRequest::Kind::openIntro};
}

void TutorialIntroButton::onTap() {
    if (TutorialHost* host = scene().service<TutorialHost>()) host->openIntro();
}

}  // namespace moonshift
