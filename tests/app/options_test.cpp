// The command line: every option, and bad input refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace {

// Turns a list of words into the argc and argv that app::parseOptions takes, and checks what comes
// back: a filled Options, or an empty optional with the reason in error. One test gives a long
// valid line and reads the fields one by one. The parameterised suite gives one faulty line per
// case and compares the whole message, so a change of wording in the parser has to be made here
// too.
std::optional<app::Options> parse(std::vector<std::string> args, std::string& error) {
    // Takes the place of argv[0], where main finds the program's name, so the options under test
    // start at index 1.
    args.insert(args.begin(), "moonshift");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken after the insert, which may
    // move the strings.
    for (auto& a : args) argv.push_back(a.data());
    return app::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

TEST(Options, ReadsEveryOption) {
    std::string error;
    // --fixed-step, --gallery and --fullscreen take no value and stand before another option; if
    // one of them swallowed the next word, a check below would fail.
    auto o = parse({"--seed",       "42",           "--size",    "1080x1920",    "--screenshot",
                    "a.png",        "--at",         "2.5",       "--quit-after", "3",
                    "--fixed-step", "--record",     "r.txt",     "--data",       "d",
                    "--level",      "l.json",       "--gallery", "--fullscreen", "--renderer",
                    "software",     "--every-frame"},
                   error);
    // Stops the test here on a refusal, because reading through an empty optional is undefined.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(*o->seed, 42u);
    EXPECT_EQ(o->width, 1080);
    EXPECT_EQ(o->height, 1920);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o->screenshotAt, 2.5);
    EXPECT_DOUBLE_EQ(*o->quitAfter, 3);
    EXPECT_TRUE(o->fixedStep);
    EXPECT_EQ(o->record, "r.txt");
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->level, "l.json");
    EXPECT_TRUE(o->gallery);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->renderer, "software");
    EXPECT_TRUE(o->everyFrame);
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

class BadCommandLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, AreRefusedWithAClearMessage) {
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

// The last argument names a test after its case, as in SeedNegative; gtest wants these names
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(
        BadCase{"SeedWithoutValue", {"--seed"}, "--seed needs a value"},
        BadCase{"SeedNegative", {"--seed", "-3"}, "--seed needs a whole number, not \"-3\""},
        BadCase{"SeedNotAWholeNumber", {"--seed", "12x"}, "--seed needs a whole number, not \"12x\""},
        BadCase{"SizeOneNumber", {"--size", "540"}, "--size needs WIDTHxHEIGHT (64 to 16384 pixels), not \"540\""},
        BadCase{"SizeTooSmall", {"--size", "10x10"}, "--size needs WIDTHxHEIGHT (64 to 16384 pixels), not \"10x10\""},
        BadCase{"SizeThreeNumbers",
                {"--size", "540x960x2"},
                "--size needs WIDTHxHEIGHT (64 to 16384 pixels), not \"540x960x2\""},
        BadCase{"AtNotANumber", {"--at", "soon"}, "--at needs a number of seconds, not \"soon\""},
        BadCase{"QuitAfterNegative", {"--quit-after", "-1"}, "--quit-after needs a number of seconds, not \"-1\""},
        BadCase{"RendererWithoutValue", {"--renderer"}, "--renderer needs a value"},
        BadCase{"RendererEmpty", {"--renderer", ""}, "--renderer needs a renderer's name"},
        BadCase{"UnknownOption", {"--fly"}, "unknown option \"--fly\""}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });
