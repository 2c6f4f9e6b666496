// The manifest reader: what it accepts, what it refuses, and the palette and rules it keeps.
#include <gtest/gtest.h>

#include <string>

#include "SkinManifest.h"

namespace skingen {
namespace {

// One malformed manifest line, and the name its test instance is reported under.
struct BadLine {
    const char* name;
    const char* text;
};

class ManifestRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(ManifestRejects, MalformedLine) {
    std::vector<std::string> errors;
    Manifest m =
        ParseManifest(std::string("ok.png 10 10 1 card\n") + GetParam().text + "\n", errors);
    EXPECT_EQ(m.entries.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
}

// The lambda turns each case's name into the test suffix, so a failure shows up as
// MalformedLine/ZeroWidth rather than as an index.
INSTANTIATE_TEST_SUITE_P(
    Lines, ManifestRejects,
    ::testing::Values(
        BadLine{"MissingStyle", "a.png 10 10 1"}, BadLine{"ZeroWidth", "a.png 0 10 1 card"},
        BadLine{"NotANumber", "a.png 1O 10 1 card"},
        BadLine{"FramesDoNotDivide", "a.png 10 10 3 button"},
        BadLine{"ArgumentWithoutValue", "a.png 10 10 1 card extra"},
        BadLine{"EmptyArgument", "a.png 10 10 1 card key="},
        BadLine{"EscapesFolder", "../a.png 10 10 1 card"},
        BadLine{"Absolute", "/etc/a.png 10 10 1 card"},
        BadLine{"Backslash", "icon\\a.png 10 10 1 card"},
        BadLine{"NotAPicture", "a.txt 10 10 1 card"}, BadLine{"Twice", "ok.png 10 10 1 card"},
        BadLine{"PaletteNotHex", "palette ink 37373G"}, BadLine{"RuleWithoutValue", "rule grid"}),
    [](const ::testing::TestParamInfo<BadLine>& i) { return std::string(i.param.name); });

// Text after "#" is dropped, and a rule keeps every later word as a value, so "face Noto Sans" has
// two. FrameWidth is the width divided by the frames, 72 / 3 = 24. Arg with a default returns that
// default for an absent key. The twin name puts "@2x" before the extension.
TEST(Manifest, KeepsArgumentsPaletteAndRules) {
    std::vector<std::string> errors;
    Manifest m = ParseManifest(
        "# a comment\n"
        "palette accent 2E86F2  # primary\n"
        "rule radius 4 8 12\n"
        "rule face Noto Sans\n"
        "icon/a.png 72 24 3 row-icon glyph=fx-ripples  # trailing comment\n",
        errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(m.entries.size(), 1u);
    const SkinEntry& e = m.entries[0];
    EXPECT_EQ(e.FrameWidth(), 24);
    EXPECT_EQ(e.Arg("glyph"), "fx-ripples");
    EXPECT_EQ(e.Arg("tone", "accent"), "accent");
    EXPECT_EQ(e.TwinName(), "icon/a@2x.png");
    EXPECT_EQ(m.palette.at("accent"), 0x2E86F2u);
    EXPECT_EQ(m.rules.at("radius"), (std::vector<std::string>{"4", "8", "12"}));
    EXPECT_EQ(m.rules.at("face").size(), 2u);
}

// An .ico entry gets an empty twin name, while a .gif is twinned like a .png.
TEST(Manifest, IconFilesHaveNoTwin) {
    std::vector<std::string> errors;
    Manifest m = ParseManifest("app.ico 48 48 1 app-icon\nloading/a.gif 48 48 1 spinner\n", errors);
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.entries[0].TwinName(), "");
    EXPECT_EQ(m.entries[1].TwinName(), "loading/a@2x.gif");
}

// Normalising turns backslashes into slashes, drops a leading separator and folds doubled slashes
// into one.
TEST(Manifest, NamesAsTheProgramWritesThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"icon\\icon_warn.png", "icon/icon_warn.png"},
        {"\\icon\\icon_addmacro.png", "icon/icon_addmacro.png"},
        {"device//kb_61k.png", "device/kb_61k.png"},
        {"icon//icon_music_back.png", "icon/icon_music_back.png"},
        {"img_button.png", "img_button.png"},
    };
    for (auto [written, name] : cases)
        EXPECT_EQ(NormalizeSkinName(written), name) << written;
}

}  // namespace
}  // namespace skingen
