#include "progress/link_buttons.h"

#include "engine/platform/log.h"
#include "engine/platform/open_address.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace moonshift {

void WebAddressButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("url", url);
}

void WebAddressButton::onTap() {
    if (busy_) return;
    busy_ = true;
    engine::openAddress(url);  // a refused address is logged there
}

void ProfileButton::fields(engine::FieldVisitor& v) {
    Button::fields(v);
    v.field("accountName", accountName);
    v.field("webHost", webHost);
}

bool ProfileButton::validAccountName(const std::string& name) {
    if (name.empty() || name.size() > 15) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

void ProfileButton::start() {
    Button::start();
    if (!validAccountName(accountName))
        engine::log("profile button: the account name \"" + accountName +
                    "\" is not 1 to 15 letters, digits or underscores; the button opens nothing");
}

std::string ProfileButton::appAddress() const { return "twitter:///user?screen_name=" + accountName; }

std::string ProfileButton::webAddress() const { return "https://" + webHost + "/" + accountName; }

void ProfileButton::onTap() {
    if (busy_) return;
    busy_ = true;
    if (!validAccountName(accountName)) return;
    scene().startRoutine(object(), openProfile());
}

engine::Routine ProfileButton::openProfile() {
    const double before = clock().now;
    engine::openAddress(appAddress());
    co_await engine::wait(kWaitSeconds);
    // When the social app took over, the game stood still and the clock jumps on its return: the
    // app shows the profile, so the browser is not opened on top of it.
    if (clock().now - before <= kStillHereSeconds + engine::kTimeEpsilon) engine::openAddress(webAddress());
}

void AchievementsButton::processAuthentication(bool success) {
    engine::log(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

}  // namespace moonshift
