// The fonts list: its checks, finding font files (fixed paths, then fontconfig), the error when a font
// is missing, and letters borrowed from a fallback font.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <fstream>

#include "engine/backend/sdl/font_list.h"
#include "engine/backend/sdl/font_locator.h"
#include "engine/backend/sdl/font_set.h"
#include "engine/backend/sdl/text_painter.h"
#include "engine/platform/log.h"
#include "sdl_test_support.h"

namespace {

using engine::sdl::FontEntry;
using engine::sdl::FontLocator;
using engine::sdl::parseFontList;

// This file has to exist on the machine that runs the tests, because FirstExistingFixedPathWins
// expects the locator to settle on it.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives back the parser's message so that a case can search it. Only std::runtime_error is caught;
// an exception of another type leaves this function and fails the test. A list that parses without
// error yields "(no error)", which lacks "fonts.json" and so fails the first check of the test
// below.
std::string errorOf(const std::string& json) {
    try {
        parseFontList(json, "fonts.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// One faulty list and the words its error must contain. The name ends up in the test's own name,
// so it has to be unique in the suite and made of letters and digits.
struct BadListCase {
    const char* name;
    const char* json;
    const char* expected;  // part of the message
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in its reports
    // instead of the raw bytes of the struct.
    friend void PrintTo(const BadListCase& c, std::ostream* out) { *out << c.name; }
};

class BadFontList : public testing::TestWithParam<BadListCase> {};

TEST_P(BadFontList, NamesTheFileTheFieldAndTheFault) {
    const std::string message = errorOf(GetParam().json);
    EXPECT_NE(message.find("fonts.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

// Each list is wrong in one place, and the expected text leads to that place by its path. Indices
// in the path count from zero: in FileNotAString "a.ttf" is entry 0 and passes, so the number 3 is
// reported as sans.files[1].
INSTANTIATE_TEST_SUITE_P(
    Faults, BadFontList,
    testing::Values(
        BadListCase{"NotJson", "{ sans: ", "not valid JSON"}, BadListCase{"NotAnObject", "[1, 2]", "must be an object"},
        BadListCase{"Empty", "{}", "names no font"},
        BadListCase{"EntryNotAnObject", R"({"sans": "DejaVu"})", "sans: must be an object"},
        BadListCase{"FilesNotAList", R"({"sans": {"files": "a.ttf"}})", "sans.files: must be a list"},
        BadListCase{"FileNotAString", R"({"sans": {"files": ["a.ttf", 3]}})", "sans.files[1]: must be a string"},
        BadListCase{"FileEmpty", R"({"sans": {"files": [""]}})", "sans.files[0]: must not be empty"},
        BadListCase{"NoWayToFindIt", R"({"sans": {"package": "x"}})", "sans: needs \"files\" or \"fontconfig\""},
        BadListCase{"UnknownField", R"({"sans": {"files": ["a"], "size": 3}})", "sans.size: unknown field"},
        BadListCase{"FallbackUnknown", R"({"sans": {"files": ["a"], "fallback": ["serif"]}})",
                    "sans.fallback[0]: names no font of this list: \"serif\""},
        BadListCase{"FallbackSelf", R"({"sans": {"files": ["a"], "fallback": ["sans"]}})",
                    "sans.fallback[0]: a font cannot be its own fallback"},
        BadListCase{"FaceIndexNegative", R"({"cjk": {"files": ["a.ttc"], "faceIndex": -1}})",
                    "cjk.faceIndex: must be a whole number"},
        BadListCase{"FaceIndexFraction", R"({"cjk": {"files": ["a.ttc"], "faceIndex": 1.5}})",
                    "cjk.faceIndex: must be a whole number"},
        BadListCase{"FaceIndexText", R"({"cjk": {"files": ["a.ttc"], "faceIndex": "2"}})",
                    "cjk.faceIndex: must be a whole number"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Reads the list the game itself uses, so renaming a font, changing its package or changing its
// fallback there must be matched here.
TEST(FontList, GameListNamesItsFontsAndTheirPackages) {
    const auto fonts = engine::sdl::readFontList(sdl_test::gameData("fonts.json"));
    std::map<std::string, FontEntry> byName;
    for (const auto& f : fonts) byName[f.name] = f;
    for (const char* name :
         {"sans", "sans-bold", "arabic", "arabic-bold", "cjk-jp", "cjk-jp-bold", "cjk-sc", "cjk-sc-bold"}) {
        // The count is checked before operator[] is used, since operator[] would add an empty
        // entry for a missing name and hide that it was missing.
        ASSERT_EQ(byName.count(name), 1u) << name;
        EXPECT_FALSE(byName[name].files.empty()) << name;
        EXPECT_FALSE(byName[name].fontconfig.empty()) << name;
    }
    EXPECT_EQ(byName["sans"].package, "fonts-dejavu-core");
    EXPECT_EQ(byName["arabic"].package, "fonts-noto-core");
    // Whole vectors are compared, so an additional fallback fails as well as a missing one.
    EXPECT_EQ(byName["arabic"].fallback, (std::vector<std::string>{"sans"}));
    // Latin digits in a Japanese or Chinese text come from the sans font of the same weight.
    for (const char* name : {"cjk-jp", "cjk-sc"}) {
        EXPECT_EQ(byName[name].package, "fonts-noto-cjk") << name;
        EXPECT_EQ(byName[name].fallback, (std::vector<std::string>{"sans"})) << name;
        // The bold name is built from the regular one: "cjk-jp" becomes "cjk-jp-bold", which must
        // borrow from "sans-bold" so that the weights match.
        EXPECT_EQ(byName[std::string(name) + "-bold"].fallback, (std::vector<std::string>{"sans-bold"})) << name;
    }
}

TEST(FontList, FaceIndexIsReadAndDefaultsToTheFirstFace) {
    const auto fonts =
        parseFontList(R"({"a": {"files": ["x.ttc"], "faceIndex": 2}, "b": {"files": ["y.ttf"]}})", "fonts.json");
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].faceIndex, 2);
    EXPECT_EQ(fonts[1].faceIndex, 0);
}

// A relative entry is resolved against the folder of the list, not the working directory:
// "fonts/a.ttf" gains the temporary folder in front, while "/abs/b.ttf" stays as written. Neither
// file exists here, so reading a list must not depend on its fonts being present.
TEST(FontList, RelativeFilesAreBelowTheListsFolder) {
    sdl_test::TempFolder folder;
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before readFontList opens it. A named stream would still hold the text in its
    // buffer.
    std::ofstream(folder.file("fonts.json")) << R"({"sans": {"files": ["fonts/a.ttf", "/abs/b.ttf"]}})";
    const auto fonts = engine::sdl::readFontList(folder.file("fonts.json"));
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].files, (std::vector<std::string>{folder.path() + "/fonts/a.ttf", "/abs/b.ttf"}));
}

TEST(FontList, UnreadableListNamesItsPath) {
    try {
        engine::sdl::readFontList("/no/such/fonts.json");
        // FAIL records the failure and returns from the test, so a call that does not throw cannot
        // pass by merely skipping the catch block.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/fonts.json"), std::string::npos) << e.what();
    }
}

TEST(FontLocator, FirstExistingFixedPathWins) {
    FontLocator locator;
    // The values are, in order, name, files, fontconfig family, package and fallback. The face
    // index is left out and takes its default. The first path does not exist, so the locator has
    // to go on to the second.
    FontEntry f{"sans", {"/no/such/font.ttf", kDejaVu}, "DejaVu Sans", "fonts-dejavu-core", {}};
    const auto where = locator.locate(f);
    EXPECT_EQ(where.file, kDejaVu);
    EXPECT_EQ(where.how, "fixed path");
}

TEST(FontLocator, FontconfigFindsTheFamilyWhenNoFixedPathExists) {
    FontLocator locator;
    // The only fixed path is missing, which leaves the family name as the way to the font. The
    // test needs DejaVu Sans to be known to fontconfig.
    FontEntry f{"sans", {"/no/such/font.ttf"}, "DejaVu Sans", "fonts-dejavu-core", {}};
    const auto where = locator.locate(f);
    EXPECT_EQ(where.how, "fontconfig");
    EXPECT_NE(where.file.find("DejaVuSans"), std::string::npos) << where.file;
}

// The Chinese face is the third of the collection: fontconfig must say so, not only name the file.
TEST(FontLocator, FontconfigGivesTheFaceOfACollection) {
    FontLocator locator;
    // The entry asks for face 0 on purpose. The result must be 2, which shows that the face comes
    // from fontconfig's answer and not from the list.
    FontEntry f{"cjk-sc", {"/no/such/NotoSansCJK-Regular.ttc"}, "Noto Sans CJK SC", "fonts-noto-cjk", {}, 0};
    const auto where = locator.locate(f);
    EXPECT_EQ(where.how, "fontconfig");
    EXPECT_NE(where.file.find("NotoSansCJK"), std::string::npos) << where.file;
    EXPECT_EQ(where.faceIndex, 2);
}

TEST(FontLocator, FixedPathKeepsTheListsFace) {
    FontLocator locator;
    // The family name is empty, so the font can come only from the fixed path, and the 2 in the
    // result can come only from the entry. The Noto CJK collection must be installed at this path.
    FontEntry f{"cjk-sc", {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}, "", "fonts-noto-cjk", {}, 2};
    EXPECT_EQ(locator.locate(f).faceIndex, 2);
}

// Fontconfig answers a request for an unknown family with the closest font it has. The locator
// must compare that answer with the family asked for, return an empty file name when they differ,
// and report what was offered through the second argument.
TEST(FontLocator, FontconfigLookAlikeIsRefused) {
    FontLocator locator;
    std::string offered;
    EXPECT_EQ(locator.matchFontconfig("Moonshift Imaginary Sans", offered), "");
    EXPECT_FALSE(offered.empty());  // fontconfig offered something else, which was not taken
}

// Both ways to find the font fail here: neither path exists and the family is made up. The one
// message must then list every path tried, the family, and the package to install.
TEST(FontLocator, MissingFontSaysWhichWhereAndWhatToInstall) {
    FontLocator locator;
    FontEntry f{"arabic",
                {"/no/such/NotoSansArabic-Regular.ttf", "/nor/here.ttf"},
                "Moonshift Imaginary Arabic",
                "fonts-noto-core",
                {}};
    try {
        locator.locate(f);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string m = e.what();
        // Each part is searched for separately, so a failure shows which piece is absent from the
        // message and the order of the pieces stays free.
        for (const char* part :
             {"font \"arabic\" not found", "/no/such/NotoSansArabic-Regular.ttf", "/nor/here.ttf",
              "fontconfig \"Moonshift Imaginary Arabic\"", "install the Debian package fonts-noto-core"})
            EXPECT_NE(m.find(part), std::string::npos) << part << " in: " << m;
    }
}

TEST(FontSet, BackendRefusesToStartWithoutAFontOfItsList) {
    sdl_test::TempFolder folder;
    std::ofstream(folder.file("fonts.json"))
        << R"({"sans": {"files": ["/no/such/font.ttf"], "package": "fonts-dejavu-core"}})";
    // Everything but the list of fonts stays at the test defaults. The entry has no "fontconfig"
    // field, so its one missing path is enough to make the start fail.
    engine::SdlOptions options = sdl_test::Stage::defaults();
    options.fontsFile = folder.file("fonts.json");
    try {
        engine::createSdlBackend(options);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("font \"sans\" not found"), std::string::npos) << m;
        EXPECT_NE(m.find("fonts-dejavu-core"), std::string::npos) << m;
    }
}

TEST(FontSet, FileThatIsNoFontIsNamedInTheError) {
    sdl_test::TempFolder folder;
    // The file exists, so locating it succeeds; it must be refused for its content while the
    // FontSet is being constructed.
    std::ofstream(folder.file("fake.ttf")) << "not a font";
    std::ofstream(folder.file("fonts.json")) << R"({"sans": {"files": ["fake.ttf"]}})";
    ASSERT_EQ(TTF_Init(), 0);
    try {
        engine::sdl::FontSet set(engine::sdl::readFontList(folder.file("fonts.json")));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("fake.ttf"), std::string::npos) << e.what();
    }
    TTF_Quit();
}

struct BadFileCase {
    const char* name;
    // A std::string rather than a const char*, because one case begins with a zero byte, which
    // would end a C string at once.
    std::string content;  // of the font file; empty to use the Japanese collection
    int faceIndex;
    const char* expected;
    friend void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }
};

class BadFontFile : public testing::TestWithParam<BadFileCase> {};

// Fonts are opened only when first drawn, so the start checks the file's header instead.
TEST_P(BadFontFile, IsRefusedAtStartWithTheFontAndTheFileNamed) {
    const BadFileCase& c = GetParam();
    sdl_test::TempFolder folder;
    std::string file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    if (!c.content.empty()) {
        file = folder.file("font.ttf");
        // Binary mode keeps the bytes exactly as the case gives them on every platform.
        std::ofstream(file, std::ios::binary) << c.content;
    }
    // The path goes into the JSON without escaping, so it must hold no quote or backslash. The
    // closing "}}" ends the entry and then the list.
    std::ofstream(folder.file("fonts.json"))
        << R"({"cjk": {"files": [")" << file << R"("], "faceIndex": )" << c.faceIndex << "}}";
    try {
        engine::sdl::FontSet set(engine::sdl::readFontList(folder.file("fonts.json")));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("font \"cjk\": " + file), std::string::npos) << m;
        EXPECT_NE(m.find(c.expected), std::string::npos) << m;
    }
}

// Short has two bytes, too few for a header, while NotAFont is long enough to be read but is not
// recognised. FaceOfASingleFont passes as a font with one face, numbered 0, so asking for face 1
// is already too far. Its length of 4 is given explicitly because the literal starts with a zero
// byte and would otherwise become an empty string.
INSTANTIATE_TEST_SUITE_P(Faults, BadFontFile,
                         testing::Values(BadFileCase{"Short", "ab", 0, "cannot be read as a font file"},
                                         BadFileCase{"NotAFont", "just some words, no font", 0, "is not a font file"},
                                         BadFileCase{"FaceOfASingleFont",
                                                     std::string("\x00\x01\x00\x00", 4) + std::string(20, 'x'), 1,
                                                     "holds one face; face 1 is not in it"},
                                         BadFileCase{"FaceBeyondTheCollection", "", 99, "face 99 is not one of them"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A file that looks like a font at start but will not open draws nothing, with one log line.
TEST(FontSet, FontThatWillNotOpenDrawsNothingAndSaysSo) {
    sdl_test::TempFolder folder;
    // The first four bytes satisfy the check at start; the 64 filler bytes after them hold no
    // usable font, so the failure comes only when the font is opened for drawing.
    std::ofstream(folder.file("broken.otf"), std::ios::binary) << "OTTO" << std::string(64, '\x7f');
    std::ofstream(folder.file("fonts.json")) << R"({"sans": {"files": ["broken.otf"]}})";
    ASSERT_EQ(TTF_Init(), 0);
    {
        // Capturing starts before the set is made, so that the next check can tell that
        // construction logged nothing. The inner block ends the life of the set before TTF_Quit,
        // as open fonts must be closed while SDL_ttf is still running.
        engine::LogCapture log;
        engine::sdl::FontSet set(engine::sdl::readFontList(folder.file("fonts.json")));
        EXPECT_TRUE(log.lines().empty());
        // Painting twice shows that the failure is remembered: both results are empty, yet only
        // one line may be in the log.
        for (int i = 0; i < 2; ++i) {
            const auto painted = engine::sdl::paintText(*set.find("sans"), "Moonshift", 40, 1,
                                                        engine::TextAlignment::Left, engine::TextAnchor::UpperLeft);
            EXPECT_FALSE(painted.surface);
        }
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("font \"sans\": cannot open")) << (log.lines().empty() ? "" : log.lines()[0]);
    }
    TTF_Quit();
}

// Noto Sans Arabic has no Latin letters: with "sans" as its fallback, Latin in the Arabic font is
// painted exactly as the sans font paints it; without, it is not.
TEST(FontSet, LettersTheFontLacksComeFromItsFallback) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        auto list = engine::sdl::readFontList(sdl_test::gameData("fonts.json"));
        engine::sdl::FontSet withFallback(list);
        // The fallbacks are removed only after the first set is built, so the two sets differ in
        // nothing else.
        for (auto& f : list) f.fallback.clear();
        engine::sdl::FontSet without(list);
        auto paint = [](engine::sdl::Face* face) {
            return engine::sdl::paintText(*face, "Moonshift", 40, 1, engine::TextAlignment::Left,
                                          engine::TextAnchor::UpperLeft);
        };
        // If the Arabic font had its own Latin letters, nothing would be borrowed and the
        // comparison below would prove nothing.
        ASSERT_FALSE(withFallback.find("arabic")->hasGlyph(U'M')) << "the test needs a font without Latin letters";
        const auto sans = paint(withFallback.find("sans"));
        const auto borrowed = paint(withFallback.find("arabic"));
        const auto lacking = paint(without.find("arabic"));
        // The widths are read through these surfaces, so the test has to stop here if one is null.
        ASSERT_TRUE(sans.surface && borrowed.surface && lacking.surface);
        // The widths of the surfaces are what is compared: borrowed letters must take exactly the
        // room they take in the sans font, and a set without fallbacks must come out different.
        EXPECT_EQ(borrowed.surface->w, sans.surface->w);
        EXPECT_NE(lacking.surface->w, sans.surface->w);
    }
    TTF_Quit();
}

}  // namespace
