/*
 * Tests how exported files are named and written. SafeFileNamePart turns a display name into one
 * file-name component, and WriteExportFile writes the content as "<name>-<tick>.xml" in the given
 * folder, raising the number past names already taken. The fixture makes a per-process folder
 * under the system temporary directory before each test and removes it afterwards. Entries lists
 * that folder so the tests can prove that no extra or temporary file is left behind.
 */
#include "app/features/files/ExportFileName.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vekora {
namespace {

struct SafeNameCase {
    const char* name;
    std::wstring input;
    std::wstring safe;
    friend void PrintTo(const SafeNameCase& c, std::ostream* os) { *os << c.name; }
};

class SafeFileNamePartTest : public ::testing::TestWithParam<SafeNameCase> {};

// Each offending character becomes one underscore: '/', '\\', ':' and the other characters Windows
// forbids, C0 and C1 controls, DEL, and bidirectional formatting characters. A leading dot is
// replaced too, so "../../etc/passwd" becomes "_._.._etc_passwd". An empty name becomes "_". The
// cut cases (300 'x' to 200, and 100 CJK characters to 66, which is 198 UTF-8 bytes where 67 would
// be 201) fit a 200-byte budget that keeps characters whole.
TEST_P(SafeFileNamePartTest, StaysInsideTheFolder) {
    EXPECT_EQ(SafeFileNamePart(GetParam().input), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeFileNamePartTest,
    ::testing::Values(
        SafeNameCase{"Plain", L"Profile A", L"Profile A"},
        SafeNameCase{"Chinese", L"模式 A", L"模式 A"},
        SafeNameCase{"Slash", L"../../etc/passwd", L"_._.._etc_passwd"},
        SafeNameCase{"LeadingDot", L".hidden", L"_hidden"}, SafeNameCase{"DotDot", L"..", L"_."},
        SafeNameCase{"Nul", std::wstring(L"a\0b", 3), L"a_b"},
        SafeNameCase{"Newline", L"a\nb", L"a_b"},
        SafeNameCase{"C1ControlSequenceIntroducer", L"a\u009B2Jb", L"a_2Jb"},
        SafeNameCase{"Delete", L"a\u007Fb", L"a_b"},
        SafeNameCase{"RightToLeftOverride", L"Light\u202Egpj.exe", L"Light_gpj.exe"},
        SafeNameCase{"BidiIsolate", L"a\u2067b\u2069", L"a_b_"},
        SafeNameCase{"WindowsForbidden", L"a\\b:c*d?e\"f<g>h|i", L"a_b_c_d_e_f_g_h_i"},
        SafeNameCase{"Empty", L"", L"_"},
        SafeNameCase{"LongIsCut", std::wstring(300, L'x'), std::wstring(200, L'x')},
        SafeNameCase{"LongWideIsCutWhole", std::wstring(100, L'灯'), std::wstring(66, L'灯')}),
    [](const auto& info) { return std::string(info.param.name); });

class WriteExportFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run in parallel from sharing one folder.
        root_ = std::filesystem::temp_directory_path() /
                ("vekora-export-name-" + std::to_string(::getpid()));
        folder_ = root_ / "exports";
        std::filesystem::create_directories(folder_);
    }
    // Removing root_ also removes anything a test placed beside the export folder, such as the
    // outside.xml link target.
    void TearDown() override { std::filesystem::remove_all(root_); }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Everything in the export folder, hidden files included.
    std::vector<std::string> Entries() const {
        // directory_iterator also returns names that start with a dot, so a leftover hidden
        // temporary file would show. Sorting makes the comparison independent of listing order.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path root_;
    std::filesystem::path folder_;
};

TEST_F(WriteExportFileTest, NameDashTickDotXmlWithTheContent) {
    // The tick is appended after a dash: "Profile A" with 123 gives "Profile A-123.xml".
    const auto written = WriteExportFile(folder_, L"Profile A", 123, "<profile/>");
    ASSERT_TRUE(written.ok()) << written.reason();
    EXPECT_EQ(written.value(), folder_ / "Profile A-123.xml");
    EXPECT_EQ(Read(written.value()), "<profile/>");
    // No temporary file stays behind.
    EXPECT_EQ(Entries(), std::vector<std::string>{"Profile A-123.xml"});
}

TEST_F(WriteExportFileTest, TakenNamesAreNeverReplaced) {
    // A file and a directory take the names for 77 and 78. Both count as taken, so the export
    // steps 77→78→79, and the existing file keeps its content.
    std::ofstream(folder_ / "Light 1-77.xml") << "x";
    std::filesystem::create_directory(folder_ / "Light 1-78.xml");
    const auto written = WriteExportFile(folder_, L"Light 1", 77, "new");
    ASSERT_TRUE(written.ok()) << written.reason();
    EXPECT_EQ(written.value(), folder_ / "Light 1-79.xml");
    EXPECT_EQ(Read(folder_ / "Light 1-77.xml"), "x");
    EXPECT_EQ(Read(written.value()), "new");
}

// A link planted under the name the export will use, pointing outside the folder (dangling,
// so that a plain open would create its target): nothing may be written there, and the
// export goes to the next free name as a file of its own.
TEST_F(WriteExportFileTest, APlantedSymbolicLinkIsNeverFollowed) {
    // outside.xml is never created, so the link dangles. symlink_status checks for outside.xml
    // without following links, so writing through the link would be detected.
    const auto outside = root_ / "outside.xml";
    std::filesystem::create_symlink(outside, folder_ / "Profile A-500.xml");
    const auto written = WriteExportFile(folder_, L"Profile A", 500, "<profile/>");
    ASSERT_TRUE(written.ok()) << written.reason();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
    EXPECT_EQ(written.value(), folder_ / "Profile A-501.xml");
    // symlink_status looks at the written path itself, so it must be a regular file and not a link
    // to one.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(written.value())));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "Profile A-500.xml"));
}

TEST_F(WriteExportFileTest, AHostileNameStaysInTheFolder) {
    // "../escape" followed by U+202E gives "_._escape_": the leading dot, the slash and the
    // override each become an underscore before "-5.xml" is added.
    const auto written = WriteExportFile(folder_, L"../escape\u202E", 5, "x");
    ASSERT_TRUE(written.ok()) << written.reason();
    EXPECT_EQ(written.value().parent_path(), folder_);
    EXPECT_EQ(written.value().filename(), "_._escape_-5.xml");
}

TEST_F(WriteExportFileTest, AMissingFolderIsReported) {
    // The folder is not created on demand. A missing folder gives StoreError::Io with the path in
    // the reason, and nothing appears in the parent folder.
    const auto written = WriteExportFile(folder_ / "gone", L"Profile A", 1, "x");
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.error(), StoreError::Io);
    EXPECT_NE(written.reason().find("gone"), std::string::npos) << written.reason();
    EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace vekora
