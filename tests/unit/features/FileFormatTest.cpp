// The profile and light file formats: byte-exact documents against the files under
// tests/data/files, and the parsing rules of the importers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/features/files/LightFile.h"
#include "app/features/files/ProfileFile.h"

namespace vekora {
namespace {

// Reads in binary, so golden comparisons are byte-exact. A missing file fails the test but still
// returns an empty string, and the comparison then fails too.
std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(VEKORA_TEST_DATA_DIR) + "/files/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

KeyAssignment Assignment(int profile, int key, int type, int value, int value2, std::wstring desc) {
    // Value-initialised, so fields left unset, such as macro_value3, are zero.
    KeyAssignment a{};
    a.key_id = 99;  // row identities are not written
    a.profile = profile;
    a.key_code = key;
    a.macro_type = type;
    a.macro_value = value;
    a.macro_value2 = value2;
    a.macro_desc = std::move(desc);
    return a;
}

// Three items, in the order the golden file holds them. One pairs a value with a second value, one
// has a description with characters XML must escape (&, <, > and quotes), and one has non-ASCII
// text.
std::vector<KeyAssignment> ProfileAItems() {
    return {Assignment(1, 4, 604, 5, 224, L"Ctrl+B"),
            Assignment(1, 41, 602, 3, 0, L"Copy & <Paste> \"it\""),
            Assignment(1, 30, 601, 634, 0, L"音量+")};
}

// A byte-exact comparison: any change in attribute order, escaping, whitespace or declaration
// breaks it.
TEST(ProfileFileTest, MatchesTheGoldenFile) {
    EXPECT_EQ(BuildProfileDocument(L"Profile A", 1, ProfileAItems()).ToString(),
              ReadData("profile-a.xml"));
}

// An empty assignment list must still produce keyitems, as an empty element, to match
// profile-empty.xml.
TEST(ProfileFileTest, WithoutAssignmentsKeyitemsIsAnEmptyElement) {
    EXPECT_EQ(BuildProfileDocument(L"Profile C", 3, {}).ToString(), ReadData("profile-empty.xml"));
}

// Row identities are not restored: key_id comes back 0 although the built items used 99, and
// macro_value3, absent from the file, reads 0.
TEST(ProfileFileTest, GoldenFileParsesBackToTheSameAssignments) {
    const auto contents = ParseProfileFile(ReadData("profile-a.xml"));
    ASSERT_TRUE(contents.has_value());
    EXPECT_TRUE(contents->hasProfileRoot);
    EXPECT_EQ(contents->name, L"Profile A");
    EXPECT_EQ(contents->profile, 1);
    // Items must come back in the order they appear in the file.
    const auto expected = ProfileAItems();
    ASSERT_EQ(contents->items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& got = contents->items[i];
        EXPECT_EQ(got.key_id, 0);
        EXPECT_EQ(got.profile, expected[i].profile);
        EXPECT_EQ(got.key_code, expected[i].key_code);
        EXPECT_EQ(got.macro_type, expected[i].macro_type);
        EXPECT_EQ(got.macro_value, expected[i].macro_value);
        EXPECT_EQ(got.macro_value2, expected[i].macro_value2);
        EXPECT_EQ(got.macro_value3, 0);
        EXPECT_EQ(got.macro_desc, expected[i].macro_desc);
    }
}

struct ProfileParseCase {
    const char* name;
    std::string body;  // inside <profile>
    // profileinfo's profile after validation. It is nullopt when the attribute is absent, not a
    // number, too large, or outside 1..5 (0, 6 and the huge value are all rejected).
    std::optional<int> profile;
    std::vector<std::pair<int, int>> items;  // (profile, key) of the kept items
    friend void PrintTo(const ProfileParseCase& c, std::ostream* os) { *os << c.name; }
};

class ProfileParseTest : public ::testing::TestWithParam<ProfileParseCase> {};

// Each body is wrapped in a profile root, so the cases vary only what sits inside it.
TEST_P(ProfileParseTest, KeepsOnlyValidProfilesAndKeys) {
    const auto contents = ParseProfileFile("<profile>" + GetParam().body + "</profile>");
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->profile, GetParam().profile);
    std::vector<std::pair<int, int>> items;
    for (const auto& a : contents->items) {
        items.emplace_back(a.profile, a.key_code);
    }
    EXPECT_EQ(items, GetParam().items);
}

// Rules these cases pin down. An item's profile is read on its own, not taken from profileinfo:
// profileinfo 6 is rejected while its item with profile 5 is kept. Items with profile -1, 6 or no
// profile are dropped, as are items whose key_value is 0 or not a number. Only direct item
// children of a keyitems inside profileinfo are read, so an item nested in <y> or a keyitems
// beside profileinfo is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileParseTest,
    ::testing::Values(
        ProfileParseCase{"ProfileTwo",
                         R"(<profileinfo profile="2"><keyitems><item profile="2" key_value="4"/>)"
                         R"(</keyitems></profileinfo>)",
                         2,
                         {{2, 4}}},
        ProfileParseCase{"NoProfileAttributeKeepsItemProfiles",
                         R"(<profileinfo name="x"><keyitems><item profile="3" key_value="5"/>)"
                         R"(<item profile="1" key_value="6"/></keyitems></profileinfo>)",
                         std::nullopt,
                         {{3, 5}, {1, 6}}},
        ProfileParseCase{"ProfileZeroIgnored",
                         R"(<profileinfo profile="0"><keyitems/></profileinfo>)",
                         std::nullopt,
                         {}},
        ProfileParseCase{"ProfileSixIgnored",
                         R"(<profileinfo profile="6"><keyitems><item profile="6" key_value="4"/>)"
                         R"(<item profile="5" key_value="4"/></keyitems></profileinfo>)",
                         std::nullopt,
                         {{5, 4}}},
        ProfileParseCase{"HugeProfileIgnored",
                         R"(<profileinfo profile="99999999999999"><keyitems/></profileinfo>)",
                         std::nullopt,
                         {}},
        ProfileParseCase{"NotANumberIgnored",
                         R"(<profileinfo profile="abc"><keyitems/></profileinfo>)",
                         std::nullopt,
                         {}},
        ProfileParseCase{"NegativeItemProfileSkipped",
                         R"(<profileinfo profile="1"><keyitems><item profile="-1" key_value="4"/>)"
                         R"(<item key_value="7"/></keyitems></profileinfo>)",
                         1,
                         {}},
        ProfileParseCase{"KeyZeroSkipped",
                         R"(<profileinfo profile="1"><keyitems><item profile="1" key_value="0"/>)"
                         R"(<item profile="1" key_value="x"/></keyitems></profileinfo>)",
                         1,
                         {}},
        ProfileParseCase{"KeyitemsOutsideProfileinfoNotRead",
                         R"(<profileinfo profile="1"/><keyitems><item profile="1" key_value="4"/>)"
                         R"(</keyitems>)",
                         1,
                         {}},
        ProfileParseCase{
            "OtherElementsBetweenItems",
            R"(<profileinfo profile="4"><keyitems><x/><item profile="4" key_value="9"/>)"
            R"(<y><item profile="4" key_value="10"/></y></keyitems></profileinfo>)",
            4,
            {{4, 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The attributes give no usable number for macro_value2 or macro_value3, so both read 0. An absent
// macro_desc gives an empty string rather than failing.
TEST(ProfileFileTest, AbsentNumbersReadAsZeroAndTextIsKept) {
    const auto contents = ParseProfileFile(
        R"(<profile><profileinfo><keyitems><item profile="2" key_value="4" macro_type="607")"
        R"( macro_value="1" macro_2value="junk"/></keyitems></profileinfo></profile>)");
    // Both conditions sit in one ASSERT, so items[0] is never read when parsing failed or kept a
    // different count.
    ASSERT_TRUE(contents && contents->items.size() == 1);
    const auto& a = contents->items[0];
    EXPECT_EQ(a.macro_type, 607);
    EXPECT_EQ(a.macro_value, 1);
    EXPECT_EQ(a.macro_value2, 0);
    EXPECT_EQ(a.macro_value3, 0);
    EXPECT_EQ(a.macro_desc, L"");
}

// A well-formed document with another root parses, but hasProfileRoot is false and nothing is
// read, not even from a nested profile element.
TEST(ProfileFileTest, OtherRootIsWellFormedButEmpty) {
    const auto contents = ParseProfileFile("<settings><profile/></settings>");
    ASSERT_TRUE(contents.has_value());
    EXPECT_FALSE(contents->hasProfileRoot);
    EXPECT_TRUE(contents->items.empty());
}

// Unclosed or empty input is not well-formed and gives nullopt instead of partial contents.
TEST(ProfileFileTest, MalformedBytesGiveNothing) {
    EXPECT_FALSE(ParseProfileFile("<profile><profileinfo profile=\"1\">").has_value());
    EXPECT_FALSE(ParseProfileFile("").has_value());
}

// Both colours share a profile and a light and differ only in key_code and key_rgb. The parser
// returns only those two, so rgb_id, profile and light are not expected back.
std::vector<KeyColour> LightOneColours() {
    KeyColour a{};
    a.rgb_id = 7;
    a.profile = 1;
    a.light = 12;
    a.key_code = 4;
    a.key_rgb = 255;
    KeyColour b = a;
    b.key_code = 41;
    b.key_rgb = 0xFFFF00;
    return {a, b};
}

TEST(LightFileTest, MatchesTheGoldenFile) {
    // The name contains '<' and '>', so the golden file also pins how they are escaped.
    EXPECT_EQ(BuildLightDocument(L"Light <1>", LightOneColours()).ToString(),
              ReadData("light-1.xml"));
}

TEST(LightFileTest, GoldenFileParsesBack) {
    const auto contents = ParseLightFile(ReadData("light-1.xml"));
    ASSERT_TRUE(contents.has_value());
    // Separate flags: a file can be a light file (a profile root with a profileinfo) and still
    // have no leditems.
    EXPECT_TRUE(contents->isLightFile);
    EXPECT_TRUE(contents->hasLedItems);
    EXPECT_EQ(contents->name, L"Light <1>");
    EXPECT_EQ(contents->colours, (std::vector<LightFileColour>{{4, 255}, {41, 0xFFFF00}}));
}

struct LightParseCase {
    const char* name;
    std::string document;
    bool isLightFile;
    bool hasLedItems;
    std::vector<LightFileColour> colours;
    friend void PrintTo(const LightParseCase& c, std::ostream* os) { *os << c.name; }
};

class LightParseTest : public ::testing::TestWithParam<LightParseCase> {};

// Rules these cases pin down. isLightFile needs a profile root with a profileinfo child, and
// leditems is read only as profileinfo's sibling. An item's profile attribute is ignored. A
// missing key_rgb reads 0, while a key of 0 or no key drops the item. Keys outside the accepted
// set, such as 102, 250 and 2147483648 (which does not fit in an int), are dropped too.
TEST_P(LightParseTest, ReadsLeditemsBesideProfileinfo) {
    const auto contents = ParseLightFile(GetParam().document);
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->isLightFile, GetParam().isLightFile);
    EXPECT_EQ(contents->hasLedItems, GetParam().hasLedItems);
    EXPECT_EQ(contents->colours, GetParam().colours);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightParseTest,
    ::testing::Values(
        LightParseCase{
            "NoLeditems", R"(<profile><profileinfo name="a"/></profile>)", true, false, {}},
        LightParseCase{"ItemProfileIgnored",
                       R"(<profile><profileinfo name="a"/><leditems><item profile="9")"
                       R"( key_value="5" key_rgb="7"/></leditems></profile>)",
                       true,
                       true,
                       {{5, 7}}},
        LightParseCase{"KeyZeroSkipped",
                       R"(<profile><profileinfo/><leditems><item key_value="0" key_rgb="7"/>)"
                       R"(<item key_rgb="1"/><item key_value="6"/></leditems></profile>)",
                       true,
                       true,
                       {{6, 0}}},
        LightParseCase{"LeditemsInsideProfileinfoNotRead",
                       R"(<profile><profileinfo><leditems><item key_value="5" key_rgb="7"/>)"
                       R"(</leditems></profileinfo></profile>)",
                       true,
                       false,
                       {}},
        LightParseCase{"NoProfileinfo",
                       R"(<profile><leditems><item key_value="5" key_rgb="7"/></leditems>)"
                       R"(</profile>)",
                       false,
                       false,
                       {}},
        LightParseCase{"OtherRoot", R"(<lights><profileinfo/></lights>)", false, false, {}},
        LightParseCase{"KeysOutsideTheVocabularySkipped",
                       R"(<profile><profileinfo/><leditems><item key_value="102" key_rgb="1"/>)"
                       R"(<item key_value="4" key_rgb="2"/><item key_value="2147483648"/>)"
                       R"(<item key_value="250" key_rgb="3"/></leditems></profile>)",
                       true,
                       true,
                       {{4, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes each char16_t code unit as two bytes after a leading U+FEFF byte order mark, high byte
// first when bigEndian, so the parser has to detect the order from the mark.
std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes;
    for (char16_t c : u"\uFEFF" + text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The same name in every encoding a file may use, with a C1 control sequence introducer
// (U+009B, "ESC [" to many terminals), a right-to-left override (U+202E) and a tab: the
// imported name is the same, cleaned of all three, whatever the encoding.
TEST(ImportedNames, AreCleanedAlikeInEveryEncoding) {
    // The same name in five encodings. In every case U+009B and U+202E are removed and the tab
    // ends up as a space, giving "Light2Jgnp 1". Import cleaning drops these characters, while
    // SafeFileNamePart on export turns them into underscores.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"Utf8Raw",
         "<profile><profileinfo name=\"Light\xC2\x9B"
         "2J\xE2\x80\xAEgnp\t1\"/></profile>"},
        {"Utf8References",
         "<profile><profileinfo name=\"Light&#x9B;2J&#x202E;gnp&#9;1\"/></profile>"},
        {"Utf16LittleEndian",
         Utf16(u"<profile><profileinfo name=\"Light\u009B2J\u202Egnp&#9;1\"/></profile>", false)},
        {"Utf16BigEndian",
         Utf16(u"<profile><profileinfo name=\"Light\u009B2J\u202Egnp&#9;1\"/></profile>", true)},
        {"Latin1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><profile><profileinfo "
         "name=\"Light\x9B"
         "2J&#x202E;gnp&#9;1\"/></profile>"},
    };
    // ParseLightFile reads the name from profileinfo's name attribute. No leditems is needed for
    // the name to be read.
    for (const auto& [encoding, bytes] : files) {
        const auto light = ParseLightFile(bytes);
        ASSERT_TRUE(light.has_value()) << encoding;
        EXPECT_EQ(light->name, L"Light2Jgnp 1") << encoding;
    }
}

// The profile name and each item's macro_desc go through the same cleaning. U+202E, U+009B and
// U+0085 (also in the C1 range) are removed, and the visible text is kept.
TEST(ImportedNames, KeyDescriptionsAreCleanedToo) {
    const auto profile = ParseProfileFile(
        "<profile><profileinfo name=\"a&#x202E;b\" profile=\"1\"><keyitems><item profile=\"1\" "
        "key_value=\"4\" macro_type=\"604\" macro_value=\"5\" "
        "macro_desc=\"&#x9B;31mred&#x85;\"/></keyitems></profileinfo></profile>");
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->name, L"ab");
    ASSERT_EQ(profile->items.size(), 1u);
    EXPECT_EQ(profile->items[0].macro_desc, L"31mred");
}

}  // namespace
}  // namespace vekora
