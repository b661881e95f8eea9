// The buttons that lead out of the game: the web address, the social profile, and the
// achievements service (which this game has no use for).
#pragma once

#include <string>

#include "engine/time/routine.h"
#include "ui/button.h"

namespace moonshift {

// Opens its web address with the system, once per run.
class WebAddressButton : public Button {
public:
    MOONSHIFT_COMPONENT(WebAddressButton)
    void fields(engine::FieldVisitor& v) override;
    void onTap() override;

    std::string url;
    bool opened() const { return busy_; }

private:
    bool busy_ = false;  // never cleared: later taps do nothing
};

// Opens the game's account in the social app, and its web page as well when the app did not take
// over (the game went on running), once per run.
class ProfileButton : public Button {
public:
    MOONSHIFT_COMPONENT(ProfileButton)
    void fields(engine::FieldVisitor& v) override;
    void start() override;  // an account name that cannot stand in an address is reported here
    void onTap() override;

    std::string accountName;
    std::string webHost;

    // "twitter:///user?screen_name=<account>" and "https://<host>/<account>".
    std::string appAddress() const;
    std::string webAddress() const;
    // Letters, digits and "_", 1 to 15 of them: what an account name may hold.
    static bool validAccountName(const std::string& name);

    // The game clock may move on by this much across the wait and the web page still opens.
    static constexpr double kStillHereSeconds = 1.0;
    static constexpr float kWaitSeconds = 0.4f;

private:
    bool busy_ = false;  // never cleared
    engine::Routine openProfile();
};

// The achievements service's button: there is no such service here, so a tap does nothing.
class AchievementsButton : public Button {
public:
    MOONSHIFT_COMPONENT(AchievementsButton)
    void onTap() override {}
    void openService() {}
    // What a sign-in would report, to the log only.
    static void processAuthentication(bool success);
};

}  // namespace moonshift
