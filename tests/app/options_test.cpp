// The command line: every option, and bad input refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../support/test_files.h"
#include "app/options.h"

namespace {

// Builds an argc and argv pair as main would get it. The list is taken by value because the parser
// wants writable strings. They are gone when this returns, so the options must hold copies and not
// pointers into argv.
std::optional<app::Options> parse(std::vector<std::string> args, std::string& error) {
    // The program's name fills argv[0], which is not an option. It goes in before the pointers are
    // taken, as inserting moves the strings and would leave earlier pointers dangling.
    args.insert(args.begin(), "moonshift");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return app::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

}  // namespace

// Gives all these options in one command line, with flags such as --fixed-step and --gallery
// between options that take a value, so a flag that swallowed the next word, or a value read as an
// option, would show up as a wrong field or an error.
TEST(Options, ReadsEveryOption) {
    std::string error;
    auto o = parse({"--seed",
                    "42",
                    "--size",
                    "1080x1920",
                    "--screenshot",
                    "a.png",
                    "--at",
                    "2.5",
                    "--quit-after",
                    "3",
                    "--fixed-step",
                    "--record",
                    "r.txt",
                    "--data",
                    "d",
                    "--level",
                    "l.json",
                    "--gallery",
                    "--fullscreen",
                    "--renderer",
                    "software",
                    "--every-frame",
                    "--language",
                    "7",
                    "--board",
                    "BYIAAAAAAHHu"},
                   error);
    // Has to be an ASSERT: the lines below dereference the result, which is empty when parsing
    // failed.
    ASSERT_TRUE(o) << error;
    // The seed and quitAfter are optional in themselves, so they are dereferenced a second time;
    // the other fields are compared directly.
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
    EXPECT_EQ(o->language, 7);
    // The code is expected back as the text that was given, letter case included.
    EXPECT_EQ(o->board, "BYIAAAAAAHHu");
}

// A command line without the program's name, and the whole message it must produce. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

class BadCommandLines : public ::testing::TestWithParam<BadCase> {};

// The message is compared in full, not searched for a part, so a change of wording in the parser
// has to be made in this table too.
TEST_P(BadCommandLines, AreRefusedWithAClearMessage) {
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, error));
    EXPECT_EQ(error, GetParam().error);
}

// Many rows aim at one limit or at what the C number functions would let through. 4294967360 is
// 2^32 + 64 and would become an allowed 64 in 32 bits. 8192x4100 has two allowed sides but
// 33587200 pixels, above the 33177600 of 7680x4320, while 9000x100 has few pixels and one side too
// long. strtoull skips the space in " -5" and wraps the minus; strtod reads "nan", "inf", "0x10"
// and "1e3". A repeat is reported under the long name, so -h with --help names --help.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(
        BadCase{"SeedWithoutValue", {"--seed"}, "--seed needs a value"},
        BadCase{"SeedNegative",
                {"--seed", "-3"},
                "--seed needs a whole number from 0 to 18446744073709551615, not \"-3\""},
        BadCase{"SeedNotAWholeNumber",
                {"--seed", "12x"},
                "--seed needs a whole number from 0 to 18446744073709551615, not \"12x\""},
        BadCase{"SizeOneNumber",
                {"--size", "540"},
                "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not \"540\""},
        BadCase{"SizeTooSmall",
                {"--size", "10x10"},
                "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not \"10x10\""},
        BadCase{
            "SizeThreeNumbers",
            {"--size", "540x960x2"},
            "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not \"540x960x2\""},
        BadCase{"SizeWiderThanAnyDisplay",
                {"--size", "16384x16384"},
                "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not "
                "\"16384x16384\""},
        BadCase{
            "SizeSideTooLong",
            {"--size", "9000x100"},
            "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not \"9000x100\""},
        BadCase{
            "SizeMorePixelsThan8K",
            {"--size", "8192x4100"},
            "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not \"8192x4100\""},
        BadCase{"SizeWidthWrapsAnInt",
                {"--size", "4294967360x100"},
                "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not "
                "\"4294967360x100\""},
        BadCase{
            "SizeSigned",
            {"--size", "+540x960"},
            "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not \"+540x960\""},
        BadCase{
            "SizeWithSpaces",
            {"--size", "540 x 960"},
            "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not \"540 x 960\""},
        BadCase{"SizeEmptyHeight",
                {"--size", "540x"},
                "--size needs WIDTHxHEIGHT (64 to 8192 pixels a side, at most 7680x4320 pixels in all), not \"540x\""},
        BadCase{"SeedWithASpaceAndMinus",
                {"--seed", " -5"},
                "--seed needs a whole number from 0 to 18446744073709551615, not \" -5\""},
        BadCase{"SeedPastSixtyFourBits",
                {"--seed", "18446744073709551616"},
                "--seed needs a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        BadCase{"AtNan", {"--at", "nan"}, "--at needs a number of seconds, not \"nan\""},
        BadCase{"AtInfinity", {"--at", "inf"}, "--at needs a number of seconds, not \"inf\""},
        BadCase{"AtHex", {"--at", "0x10"}, "--at needs a number of seconds, not \"0x10\""},
        BadCase{"QuitAfterExponent", {"--quit-after", "1e3"}, "--quit-after needs a number of seconds, not \"1e3\""},
        BadCase{"QuitAfterJustAPoint", {"--quit-after", "."}, "--quit-after needs a number of seconds, not \".\""},
        BadCase{"AtNotANumber", {"--at", "soon"}, "--at needs a number of seconds, not \"soon\""},
        BadCase{"QuitAfterNegative", {"--quit-after", "-1"}, "--quit-after needs a number of seconds, not \"-1\""},
        BadCase{"RendererWithoutValue", {"--renderer"}, "--renderer needs a value"},
        BadCase{"RendererEmpty", {"--renderer", ""}, "--renderer needs a renderer's name"},
        BadCase{"LanguageNegative",
                {"--language", "-1"},
                "--language needs a language number (0 English ... 9 Simplified Chinese), not \"-1\""},
        BadCase{"LanguageWord",
                {"--language", "ar"},
                "--language needs a language number (0 English ... 9 Simplified Chinese), not \"ar\""},
        BadCase{"BoardWithoutValue", {"--board"}, "--board needs a value"},
        BadCase{"LanguagePastTheList",
                {"--language", "10"},
                "--language needs a language number (0 English ... 9 Simplified Chinese), not \"10\""},
        BadCase{"DataEmpty", {"--data", ""}, "--data needs a folder's name"},
        BadCase{"AnOptionTwice", {"--seed", "1", "--size", "540x960", "--seed", "2"}, "--seed is given twice"},
        BadCase{"HelpTwiceUnderItsTwoNames", {"-h", "--help"}, "--help is given twice"},
        BadCase{"AFlagTwice", {"--fixed-step", "--fixed-step"}, "--fixed-step is given twice"},
        BadCase{"UnknownOption", {"--fly"}, "unknown option \"--fly\""}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

// The accepted side of the limits that the table above tests from outside.
TEST(Options, SizesAtTheEdgesOfADisplayAreKept) {
    // The smallest square, the full pixel count in both orientations, and the longest side with
    // the shortest. 4320x7680 shows that the limit is on the product and not on the width and
    // height separately.
    for (const char* size : {"64x64", "7680x4320", "4320x7680", "8192x64"}) {
        std::string error;
        auto o = parse({"--size", size}, error);
        ASSERT_TRUE(o) << size << ": " << error;
        // Putting the two numbers together again checks that neither was changed and that they
        // were not swapped.
        EXPECT_EQ(std::to_string(o->width) + "x" + std::to_string(o->height), size);
    }
    std::string error;
    // This seed is 2^64 - 1, the largest that fits; one more is refused in the table above. It
    // would be lost in a signed or floating type on the way.
    auto o = parse({"--seed", "18446744073709551615", "--at", "0.25"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(*o->seed, 18446744073709551615ull);
    EXPECT_DOUBLE_EQ(o->screenshotAt, 0.25);
}

// The check must judge a file by its kind and size before anything reads it, and explain each
// refusal in the error text.
TEST(ReplayFile, OnlyARegularFileWithinTheLimitIsRead) {
    test_support::TempFolder folder;
    const std::string small = folder.file("small.txt"), big = folder.file("big.txt");
    test_support::writeFile(small, "moonshift-replay 1\n0.0166666667\n");
    // The comma runs writeFile first and then yields the path, because resize_file needs an
    // existing file. It grows the one byte to one past the limit without the test having to build
    // 64 MiB in memory.
    std::filesystem::resize_file((test_support::writeFile(big, "x"), big), app::kMaxReplayBytes + 1);
    std::string error;
    EXPECT_TRUE(app::checkReplayFile(small, error)) << error;
    // This device never reaches an end, so reading it to find its size would not finish; it has to
    // be refused for not being a regular file.
    EXPECT_FALSE(app::checkReplayFile("/dev/zero", error));
    EXPECT_EQ(error, "--replay: \"/dev/zero\" is not a regular file");
    EXPECT_FALSE(app::checkReplayFile(big, error));
    // 67108864 is 64 * 1024 * 1024. The numbers are spelt out here, so changing kMaxReplayBytes
    // means changing this text as well.
    EXPECT_EQ(error, "--replay: \"" + big + "\" is 67108865 bytes; a recording is at most 67108864 bytes");
    EXPECT_FALSE(app::checkReplayFile(folder.file("none.txt"), error));
    // A missing file must be reported as unreadable, not as too large or of the wrong kind.
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}
