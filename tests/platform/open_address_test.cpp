// Which addresses the game hands to the system, and exactly how.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/log_quote.h"
#include "engine/platform/open_address.h"
#include "temp_folder.h"

namespace {

using Argv = std::vector<std::string>;

// Takes the place of the system launcher, so no program starts, and keeps each argument list. The
// function from get() points back to this object, which must outlive its use.
struct RecordingLauncher {
    std::vector<Argv> calls;
    // Read at each call, so a test may change it before or after get().
    bool answer = true;
    engine::AddressLauncher get() {
        return [this](const Argv& argv) {
            calls.push_back(argv);
            return answer;
        };
    }
};

struct Accepted {
    const char* name;
    std::string url;
};

// GoogleTest finds this by argument type and uses it to print the parameter, here escaped and cut
// to 60 bytes.
void PrintTo(const Accepted& a, std::ostream* out) { *out << engine::quotedForLog(a.url, 60); }

class AcceptedAddress : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedAddress, IsHandedToXdgOpenAsOneArgument) {
    RecordingLauncher launcher;
    engine::LogCapture logs;
    EXPECT_TRUE(engine::openAddress(GetParam().url, launcher.get()));
    // Stops the test when nothing was launched, since front() on an empty list is undefined.
    ASSERT_EQ(launcher.calls.size(), 1u);
    // The address arrives unchanged as a single argument, capitals and quotes included.
    EXPECT_EQ(launcher.calls.front(), (Argv{"xdg-open", GetParam().url}));
    EXPECT_TRUE(logs.lines().empty());
}

// GoogleTest builds test names from the first field, so it has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Addresses, AcceptedAddress,
                         ::testing::Values(Accepted{"Https", "https://example.com/moonshift"},
                                           Accepted{"Http", "http://example.com"},
                                           Accepted{"CapitalSchemeAndHost", "HTTPS://Example.COM/Path?q=1#part"},
                                           Accepted{"WithPort", "https://example.com:8443/"},
                                           Accepted{"AppScheme", "twitter:///user?screen_name=moonshift_game"},
                                           // Shell syntax means nothing here: it is one argument.
                                           Accepted{"ShellSyntax", "https://example.com/?a=1&b=$(id);`x`|y'z\"<w>"},
                                           Accepted{"Utf8Path", "https://example.com/caf\xC3\xA9"}),
                         [](const ::testing::TestParamInfo<Accepted>& p) { return std::string(p.param.name); });

struct Refusal {
    const char* name;
    std::string url;
    // A part of the log line that tells this refusal from the others.
    const char* reason;
};

// The cut matters here, as one of the addresses is over 8000 bytes long.
void PrintTo(const Refusal& r, std::ostream* out) { *out << engine::quotedForLog(r.url, 60); }

class RefusedAddress : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedAddress, IsNotLaunchedAndIsLogged) {
    RecordingLauncher launcher;
    engine::LogCapture logs;
    EXPECT_FALSE(engine::openAddress(GetParam().url, launcher.get()));
    EXPECT_TRUE(launcher.calls.empty());
    // One line exactly: a refusal is logged once, and front() below needs it to be there.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines().front().find("refused"), std::string::npos) << logs.lines().front();
    EXPECT_NE(logs.lines().front().find(GetParam().reason), std::string::npos) << logs.lines().front();
    // The check can also be asked directly, and gives a non-empty text for the same address.
    EXPECT_EQ(engine::addressProblem(GetParam().url).empty(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RefusedAddress,
    ::testing::Values(Refusal{"Empty", "", "empty"}, Refusal{"NoScheme", "example.com", "no scheme"},
                      Refusal{"EmptyScheme", "://example.com", "no scheme"},
                      Refusal{"Ftp", "ftp://example.com/file", "\"ftp\" is not one"},
                      Refusal{"File", "file:///etc/passwd", "\"file\" is not one"},
                      Refusal{"JavaScript", "javascript:alert(1)", "\"javascript\" is not one"},
                      Refusal{"Mailto", "mailto:someone@example.com", "\"mailto\" is not one"},
                      Refusal{"LeadingDash", "-https://example.com", "is not one"},
                      Refusal{"HttpsWithoutSlashes", "https:example.com", "\"//\""},
                      Refusal{"AppWithoutSlashes", "twitter:user?screen_name=x", "\"//\""},
                      Refusal{"NoHost", "https://", "no host"},
                      Refusal{"EmptyHostBeforePath", "http:///path", "no host"},
                      Refusal{"EmptyHostBeforeQuery", "https://?q=1", "no host"},
                      Refusal{"LineFeed", "https://exa\nmple.com", "control character at byte 11"},
                      Refusal{"CarriageReturn", "https://example.com/\r", "control character at byte 20"},
                      Refusal{"NulByte", std::string("https://example.com/\0x", 22), "control character at byte 20"},
                      Refusal{"Delete", "https://example.com/\x7F", "control character"},
                      Refusal{"NextLineControl", "https://example.com/\xC2\x85", "control character"},
                      Refusal{"Space", "https://example.com/a b", "space at byte 21"},
                      Refusal{"TooLong", "https://example.com/" + std::string(8200, 'a'), "longer than 8192"}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

TEST(OpenAddress, AFailedLaunchGivesFalseAndALogLine) {
    RecordingLauncher launcher;
    launcher.answer = false;
    engine::LogCapture logs;
    EXPECT_FALSE(engine::openAddress("https://example.com", launcher.get()));
    // The launcher was asked once and not again after it failed.
    EXPECT_EQ(launcher.calls.size(), 1u);
    EXPECT_TRUE(logs.contains("could not hand \"https://example.com\""));
}

TEST(OpenAddress, LogLinesShowControlCharactersEscaped) {
    engine::LogCapture logs;
    // The temporary launcher lives until the end of this statement, long enough for the function
    // that points to it.
    engine::openAddress("ftp://x\x1b[2J", RecordingLauncher().get());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines().front().find('\x1b'), std::string::npos);
    // The escape byte is shown as text, so a terminal printing the log does not act on it.
    EXPECT_NE(logs.lines().front().find("\\x1B[2J"), std::string::npos) << logs.lines().front();
}

// A scope replaces the launcher used when none is passed, and its end brings back the one before.
// Scopes must therefore end in reverse order, as nested blocks do.
TEST(OpenAddress, TheScopedLauncherServesTheOneArgumentFormAndNests) {
    RecordingLauncher outer;
    RecordingLauncher inner;
    {
        engine::ScopedAddressLauncher outerScope(outer.get());
        EXPECT_TRUE(engine::openAddress("https://example.com/one"));
        {
            engine::ScopedAddressLauncher innerScope(inner.get());
            EXPECT_TRUE(engine::openAddress("twitter:///user?screen_name=a"));
        }
        // The inner scope has ended, so this goes to the outer launcher again, which ends up with
        // "one" and "two" but not the address between them.
        EXPECT_TRUE(engine::openAddress("https://example.com/two"));
    }
    EXPECT_EQ(outer.calls,
              (std::vector<Argv>{{"xdg-open", "https://example.com/one"}, {"xdg-open", "https://example.com/two"}}));
    EXPECT_EQ(inner.calls, (std::vector<Argv>{{"xdg-open", "twitter:///user?screen_name=a"}}));
}

TEST(OpenAddress, TheSystemLauncherReportsAProgramThatIsNotThere) {
    platform_test::TempFolder emptyBin;
    // With an empty folder as the whole PATH, xdg-open is not found even on a machine that has it,
    // and no browser opens during the test.
    platform_test::ScopedEnv path("PATH", emptyBin.path());
    engine::LogCapture logs;
    EXPECT_FALSE(engine::systemAddressLauncher({"xdg-open", "https://example.com"}));
    EXPECT_TRUE(logs.contains("could not start \"xdg-open\""));
}

}  // namespace
