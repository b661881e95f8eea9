/*
 * Passes taps on to the ScreenFlow service, and tells through requestOfTap() which change a tap
 * would ask for, without starting it. With no ScreenFlow in the scene a tap does nothing and the
 * request is empty.
 */
#include "flow/screen_change_buttons.h"

#include "engine/scene/scene.h"
#include "flow/screen_flow.h"

namespace moonshift {

namespace {

using Kind = game::ScreenRequest::Kind;

// Keeps the answer in step with onTap(): without a flow there is no request to report.
std::optional<game::ScreenRequest> askedOf(const engine::Scene& scene, Kind kind) {
    if (!scene.service<ScreenFlow>()) return std::nullopt;
    return game::ScreenRequest{kind};
}

}  // namespace

void BackToStarMapButton::onTap() {
    if (ScreenFlow* flow = scene().service<ScreenFlow>()) flow->backToStarMap();
}

std::optional<game::ScreenRequest> BackToStarMapButton::requestOfTap() const {
    const ScreenFlow* flow = scene().service<ScreenFlow>();
    if (!flow) return std::nullopt;
    // The flow builds this request itself, unlike the other two buttons, whose kind is fixed.
    return flow->backRequest();
}

void NextLevelButton::onTap() {
    if (ScreenFlow* flow = scene().service<ScreenFlow>()) flow->nextLevel();
}

std::optional<game::ScreenRequest> NextLevelButton::requestOfTap() const { return askedOf(scene(), Kind::nextLevel); }

void RestartButton::onTap() {
    if (ScreenFlow* flow = scene().service<ScreenFlow>()) flow->restartLevel();
}

std::optional<game::ScreenRequest> RestartButton::requestOfTap() const { return askedOf(scene(), Kind::restartLevel); }

}  // namespace moonshift
