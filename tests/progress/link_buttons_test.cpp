// The buttons that lead out of the game: the profile's app link and, only when the game was not
// held up across the 0.4 s wait, its web page; each button acts once per run; bad addresses and
// account names open nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_harness.h"
#include "engine/platform/log.h"
#include "engine/platform/open_address.h"
#include "progress/link_buttons.h"

namespace {

// No address leaves the test: the scoped launcher takes the place of the system's and writes each
// request into opened. It is declared after opened, so it is destroyed first and cannot write to a
// vector that is gone.
class LinkButtons : public ::testing::Test {
protected:
    engine::HeadlessHarness h;
    engine::LogCapture log;
    std::vector<std::string> opened;
    engine::ScopedAddressLauncher launcher{[this](const std::vector<std::string>& argv) {
        // argv[0] is the program, so the address is argv[1]; a command without one is recorded as
        // an empty string and still counts as an opening.
        opened.push_back(argv.size() > 1 ? argv[1] : std::string());
        return true;
    }};

    // The fields are set before the frame that starts the button, because that is when an unusable
    // account name is logged.
    moonshift::ProfileButton& profile(const std::string& account = "moonshiftgame") {
        auto& b = h.scene->create("Profile").addComponent<moonshift::ProfileButton>();
        b.accountName = account;
        b.webHost = "twitter.com";
        h.frames(1);
        return b;
    }
};

}  // namespace

TEST_F(LinkButtons, TheProfileOpensTheAppLinkThenTheWebPage) {
    moonshift::ProfileButton& b = profile();
    EXPECT_EQ(b.appAddress(), "twitter:///user?screen_name=moonshiftgame");
    EXPECT_EQ(engine::addressProblem(b.appAddress()), "");
    b.onTap();
    EXPECT_EQ(opened, std::vector<std::string>{"twitter:///user?screen_name=moonshiftgame"});
    // 0.35 s and then 0.1 s more put the two checks at 0.35 s and 0.45 s, on either side of the
    // 0.4 s wait.
    h.seconds(0.35);
    EXPECT_EQ(opened.size(), 1u) << "the web page waits 0.4 s";
    h.seconds(0.1);
    EXPECT_EQ(opened, (std::vector<std::string>{"twitter:///user?screen_name=moonshiftgame",
                                                "https://twitter.com/moonshiftgame"}));
}

// The frame after the tap lasts `frame` seconds: a long one is the game standing still while the
// social app was in front.
TEST_F(LinkButtons, TheWebPageOpensOnlyWhenTheClockMovedOnBy1SecondOrLess) {
    struct Case {
        float frame;
        bool webPage;
    };
    // Each frame is longer than the 0.4 s wait, so the wait is over after that single step and
    // only the length decides. 1.0 s still opens the page; 1.05 s does not.
    for (const Case c :
         {Case{0.5f, true}, Case{0.9f, true}, Case{1.0f, true}, Case{1.05f, false}, Case{30.0f, false}}) {
        opened.clear();
        // A new button for each case, as one that has been tapped does not act again.
        moonshift::ProfileButton& b = profile();
        b.onTap();
        h.loop->step(c.frame);
        // A further second, so that a page opened late would be caught too.
        h.seconds(1);
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.size(), c.webPage ? 2u : 1u) << "a frame of " << c.frame << " s";
        b.object().destroy();
    }
}

// Two addresses are the full yield of one button. The taps at about 1 s and 61 s must add none,
// which shows that no timer makes it ready again.
TEST_F(LinkButtons, ASecondTapOnTheProfileDoesNothingAlsoLaterInTheRun) {
    moonshift::ProfileButton& b = profile();
    b.onTap();
    h.seconds(1);
    ASSERT_EQ(opened.size(), 2u);
    b.onTap();
    h.seconds(60);
    b.onTap();
    h.seconds(1);
    EXPECT_EQ(opened.size(), 2u);
}

// Covers an empty name, characters with a meaning in addresses, a letter outside ASCII, and
// length: "sixteen_letters_" has 16 characters and is refused, while "Moon_Shift_2026" has 15 and
// passes.
TEST_F(LinkButtons, AnAccountNameThatCannotStandInAnAddressOpensNothing) {
    for (const char* account : {"", "two words", "name?x=1", "a/b", "sixteen_letters_", "äccount"}) {
        opened.clear();
        // Cleared for each name, so the message found below must come from this button's start-up,
        // before any tap.
        log.clear();
        moonshift::ProfileButton& b = profile(account);
        EXPECT_TRUE(log.contains("profile button")) << account;
        b.onTap();
        h.seconds(1);
        EXPECT_TRUE(opened.empty()) << account;
        b.object().destroy();
    }
    EXPECT_TRUE(moonshift::ProfileButton::validAccountName("Moon_Shift_2026"));
}

// Two taps in a row open a good address once. A refused one uses up the button as well: opened()
// is true although nothing was launched, so it means tapped, not succeeded.
TEST_F(LinkButtons, TheWebAddressOpensOnceAndABadOneIsRefused) {
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case c : {Case{"https://moonshift.example.com/", true}, Case{"javascript:alert(1)", false},
                         Case{"https://a b.example.com/", false}, Case{"", false}}) {
        opened.clear();
        auto& b = h.scene->create("Web").addComponent<moonshift::WebAddressButton>();
        b.url = c.url;
        h.frames(1);
        b.onTap();
        b.onTap();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_TRUE(b.opened()) << c.url;
        b.object().destroy();
    }
}

// processAuthentication is static, so both outcomes are fed in directly, with no button in the
// scene and no sign-in. Comparing the whole log also shows that nothing else was written.
TEST_F(LinkButtons, TheAchievementsButtonOnlyLogsWhatASignInWouldReport) {
    moonshift::AchievementsButton::processAuthentication(true);
    moonshift::AchievementsButton::processAuthentication(false);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Authenticated, checking achievements", "Failed to authenticate"}));
}
