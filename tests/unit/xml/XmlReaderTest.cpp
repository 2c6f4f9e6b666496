/*
 * Exercises XmlReader, a cursor over a loaded document. LoadBuffer or LoadFile parse the input and
 * judge whether it is well formed. FindElement searches forward among the siblings at the current
 * level, StepIn moves to the children of the current element, StepOut returns to its parent, and
 * Attribute reads resolved values from the element under the cursor. Further tests cover
 * references, attribute whitespace, UTF-16 input with a byte order mark, control characters in
 * every encoding, a table of good and broken inputs, missing files, and a failed load leaving
 * nothing readable.
 */
#include "app/xml/XmlReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace vekora::xml {
namespace {

// Uses CRLF line ends. Here other sits before profileinfo and skip lies between the two items, so
// searches must pass over them.
constexpr std::string_view kDoc =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<profile>\r\n"
    "<other/>\r\n"
    "<profileinfo name=\"Profile &amp; B\" profile=\"2\">\r\n"
    "<keyitems>\r\n"
    "<item key_value=\"4\"/>\r\n"
    "<skip key_value=\"99\"/>\r\n"
    "<item key_value=\"5\" macro_desc=\"\xE7\x81\xAF\"/>\r\n"
    "</keyitems>\r\n"
    "</profileinfo>\r\n"
    "<leditems/>\r\n"
    "</profile>\r\n";

TEST(XmlReaderTest, WalksLevelsAndFindsElementsByName) {
    XmlReader r;
    ASSERT_EQ(r.LoadBuffer(kDoc), XmlLoadStatus::Ok);
    ASSERT_TRUE(r.FindElement(L"profile"));
    // After StepIn no element is current; the next FindElement picks the first matching child.
    ASSERT_TRUE(r.StepIn());
    ASSERT_TRUE(r.FindElement(L"profileinfo"));
    EXPECT_EQ(r.Attribute(L"name"), L"Profile & B");
    EXPECT_EQ(r.Attribute(L"profile"), L"2");
    // A missing attribute reads as empty, so HasAttribute is the way to tell it from one that is
    // present but empty.
    EXPECT_EQ(r.Attribute(L"absent"), L"");
    EXPECT_FALSE(r.HasAttribute(L"absent"));
    ASSERT_TRUE(r.StepIn());
    ASSERT_TRUE(r.FindElement(L"keyitems"));
    ASSERT_TRUE(r.StepIn());
    std::vector<std::wstring> keys;
    // Each call continues after the previous match, passes over skip, and fails once no item is
    // left.
    while (r.FindElement(L"item")) {
        keys.push_back(r.Attribute(L"key_value"));
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"4", L"5"}));
    EXPECT_EQ(r.Attribute(L"macro_desc"), L"灯");  // cursor stays on the last match
    // StepOut makes the parent current again, so ElementName reports keyitems.
    ASSERT_TRUE(r.StepOut());
    EXPECT_EQ(r.ElementName(), L"keyitems");
    ASSERT_TRUE(r.StepOut());
    EXPECT_EQ(r.ElementName(), L"profileinfo");
    // leditems lies after profileinfo at this level, so it is still found from here.
    EXPECT_TRUE(r.FindElement(L"leditems"));
    // other lies before the cursor and is not found any more.
    EXPECT_FALSE(r.FindElement(L"other"));
    EXPECT_EQ(r.ElementName(), L"leditems");
    ASSERT_TRUE(r.StepOut());
    // The cursor is now on profile at the top level, and there is no level above it.
    EXPECT_FALSE(r.StepOut());
}

TEST(XmlReaderTest, ResolvesReferencesAndNormalisesWhitespace) {
    XmlReader r;
    // The hex reference and the zero-padded decimal reference give the same character, and
    // &amp;amp; is decoded once, leaving the text &amp;.
    ASSERT_EQ(r.LoadBuffer("<a x=\"&#x706F;&#00000000000000028783;&apos;&lt;&gt;&quot;&amp;amp;\" "
                           "y=\"a\tb&#9;c&#10;\"/>"),
              XmlLoadStatus::Ok);
    ASSERT_TRUE(r.FindElement(L"a"));
    EXPECT_EQ(r.Attribute(L"x"), L"灯灯'<>\"&amp;");
    // A literal tab in a value becomes a space, while a tab or line feed written as a reference
    // survives.
    EXPECT_EQ(r.Attribute(L"y"), L"a b\tc\n");
}

TEST(XmlReaderTest, StepInNeedsACurrentElement) {
    XmlReader r;
    ASSERT_EQ(r.LoadBuffer("<a><b/></a>"), XmlLoadStatus::Ok);
    // Right after a load no element is current, so StepIn fails and Attribute gives empty text.
    EXPECT_FALSE(r.StepIn());
    EXPECT_EQ(r.Attribute(L"x"), L"");
    ASSERT_TRUE(r.FindElement(L"a"));
    EXPECT_TRUE(r.StepIn());
    // Inside a no child has been found yet, so again there is no current element to enter.
    EXPECT_FALSE(r.StepIn());
}

TEST(XmlReaderTest, NothingIsReadableBeforeALoad) {
    XmlReader r;
    EXPECT_FALSE(r.IsLoaded());
    EXPECT_FALSE(r.FindElement(L"profile"));
    EXPECT_FALSE(r.StepIn());
    EXPECT_FALSE(r.StepOut());
}

TEST(XmlReaderTest, ReadsUtf16WithByteOrderMark) {
    const std::u16string text = u"\uFEFF<profile name=\"\u706F\"/>";
    std::string bytes;
    // Writes each UTF-16 unit low byte first, so the byte order mark leads in little-endian form.
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    XmlReader r;
    ASSERT_EQ(r.LoadBuffer(bytes), XmlLoadStatus::Ok);
    ASSERT_TRUE(r.FindElement(L"profile"));
    EXPECT_EQ(r.Attribute(L"name"), L"灯");
}

// Prepends a byte order mark and lays out each unit in the chosen byte order, e.g. the unit 0x0041
// becomes the bytes 41 00 in little-endian or 00 41 in big-endian.
std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes;
    for (char16_t c : u"\uFEFF" + text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// XML allows no C0 control character but tab, line feed and carriage return, whatever the
// encoding: a terminal escape in a UTF-16 or ISO-8859-1 file is refused as it is in UTF-8.
TEST(XmlReaderTest, ControlCharactersAreRefusedInEveryEncoding) {
    // Each document holds a control character in an attribute, in element text or in a comment.
    // The encodings are UTF-8, both UTF-16 byte orders and a declared ISO-8859-1.
    const std::vector<std::pair<const char*, std::string>> documents = {
        {"Utf8", "<a x=\"\x1b]0;t\x07\"/>"},
        {"Utf16LittleEndian", Utf16(u"<a x=\"\x1b]0;t\x07\"/>", false)},
        {"Utf16BigEndian", Utf16(u"<a x=\"\x1b[2J\"/>", true)},
        {"Utf16InText", Utf16(u"<a>\x1b[2J</a>", false)},
        {"Latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a x=\"\x1b[2J\"/>"},
        {"Latin1InComment", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><!--\x07--></a>"},
    };
    for (const auto& [name, bytes] : documents) {
        XmlReader r;
        EXPECT_EQ(r.LoadBuffer(bytes), XmlLoadStatus::NotWellFormed) << name;
    }
    // Tab, line feed and carriage return stay allowed.
    XmlReader r;
    // Built with the same helper, so the refusals above come from the control characters and not
    // from the UTF-16 layout.
    EXPECT_EQ(r.LoadBuffer(Utf16(u"<a x=\"\t\"/>\r\n", false)), XmlLoadStatus::Ok);
}

struct LoadCase {
    const char* name;
    std::string bytes;
    XmlLoadStatus status;

    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class XmlReaderLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(XmlReaderLoadTest, JudgesWellFormedness) {
    XmlReader r;
    EXPECT_EQ(r.LoadBuffer(GetParam().bytes), GetParam().status);
    // IsLoaded is true exactly when the load returned Ok, so a refused buffer leaves the reader
    // unloaded.
    EXPECT_EQ(r.IsLoaded(), GetParam().status == XmlLoadStatus::Ok);
}

// A bare ampersand is refused in a value but allowed inside a comment. The 1 << 20 ampersands of
// the flood must still end in NotWellFormed. TooLarge holds kMaxXmlFileSize bytes of x plus nine
// bytes of markup, so it passes the limit by nine.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlReaderLoadTest,
    ::testing::Values(
        LoadCase{"SingleRoot", "<a/>", XmlLoadStatus::Ok},
        LoadCase{"CommentsAroundRoot", "<!-- x --><a/><!-- y -->\r\n", XmlLoadStatus::Ok},
        LoadCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF<a/>", XmlLoadStatus::Ok},
        LoadCase{"Empty", "", XmlLoadStatus::NotWellFormed},
        LoadCase{"DeclarationOnly", "<?xml version=\"1.0\"?>", XmlLoadStatus::NotWellFormed},
        LoadCase{"Truncated", "<profile><profileinfo name=\"A\"", XmlLoadStatus::NotWellFormed},
        LoadCase{"UnclosedRoot", "<a><b/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"TwoRoots", "<a/><b/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"TextAfterRoot", "<a/>text", XmlLoadStatus::NotWellFormed},
        LoadCase{"DuplicateAttribute", "<a><b x=\"1\" x=\"2\"/></a>", XmlLoadStatus::NotWellFormed},
        LoadCase{"InvalidUtf8", "<a x=\"caf\xE9\"/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"ControlCharacter", std::string("<a x=\"\x01\"/>"), XmlLoadStatus::NotWellFormed},
        LoadCase{"NulByte", std::string("<a x=\"\0\"/>", 9), XmlLoadStatus::NotWellFormed},
        LoadCase{"MismatchedTags", "<a></b>", XmlLoadStatus::NotWellFormed},
        LoadCase{"UndefinedEntity", "<a x=\"&bogus;\"/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"BareAmpersand", "<a x=\"a & b\"/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"ReferenceToControl", "<a x=\"&#1;\"/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"ReferenceToNul", "<a x=\"&#x0;\"/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"ReferenceBeyondUnicode", "<a x=\"&#x110000;\"/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"MalformedHexReference", "<a x=\"&#xZZ;\"/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"UndefinedEntityInText", "<a>&nbsp;</a>", XmlLoadStatus::NotWellFormed},
        LoadCase{"LessThanInAttribute", "<a x=\"<\"/>", XmlLoadStatus::NotWellFormed},
        LoadCase{"AmpersandFlood", "<a x=\"" + std::string(1 << 20, '&') + "\"/>",
                 XmlLoadStatus::NotWellFormed},
        LoadCase{"AmpersandInComment", "<a><!-- a & b --></a>", XmlLoadStatus::Ok},
        LoadCase{"TooLarge", "<a x=\"" + std::string(kMaxXmlFileSize, 'x') + "\"/>",
                 XmlLoadStatus::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlReaderTest, LoadFileReportsMissingFilesAndFolders) {
    XmlReader r;
    EXPECT_EQ(r.LoadFile("/nonexistent-vekora/profile.xml"), XmlLoadStatus::Missing);
    // A folder reports Missing just as a path that does not exist does.
    EXPECT_EQ(r.LoadFile(std::filesystem::temp_directory_path()), XmlLoadStatus::Missing);
}

TEST(XmlReaderTest, AFailedLoadForgetsTheEarlierDocument) {
    XmlReader r;
    ASSERT_EQ(r.LoadBuffer("<a/>"), XmlLoadStatus::Ok);
    ASSERT_EQ(r.LoadBuffer("<a>"), XmlLoadStatus::NotWellFormed);
    // The second load failed, so the earlier root a can no longer be found.
    EXPECT_FALSE(r.FindElement(L"a"));
}

TEST(XmlReaderTest, LoadFileReadsAWrittenFile) {
    const auto path = std::filesystem::temp_directory_path() / "vekora-xmlreader-load.xml";
    {
        // Binary mode keeps the CRLF bytes as written, and the block closes the stream so the file
        // is complete before LoadFile reads it.
        std::ofstream out(path, std::ios::binary);
        out << kDoc;
    }
    XmlReader r;
    ASSERT_EQ(r.LoadFile(path), XmlLoadStatus::Ok);
    EXPECT_TRUE(r.FindElement(L"profile"));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace vekora::xml
