// Export and import of profile and light files through the store, the settings and a
// scripted file chooser.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "FeatureTestSupport.h"
#include "app/features/files/LightTransfer.h"
#include "app/features/files/ProfileTransfer.h"
#include "app/store/Folders.h"
#include "app/store/Settings.h"

namespace vekora {
namespace {

using testing::ScriptedChooser;
using testing::TempDatabase;
using testing::TempFolder;
using testing::TextTable;

// Reads the whole file in binary mode, so the golden comparisons are byte-exact with no newline
// translation; a file that cannot be opened yields an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Resolves a path under the test data folder given by VEKORA_TEST_DATA_DIR, where the golden and
// malformed files live.
std::filesystem::path DataFile(const std::string& relative) {
    return std::filesystem::path(VEKORA_TEST_DATA_DIR) / relative;
}

class FileTransferTest : public ::testing::Test {
protected:
    // Every test starts from an opened temporary database and a settings folder of its own, so
    // ReadProfileSetting and WriteProfileSetting never touch the real configuration.
    void SetUp() override {
        ASSERT_TRUE(store_.opened());
        // Settings go to a private configuration folder.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // getenv returns null when the variable is unset; leaving the optional empty then makes
        // TearDown unset it instead of setting it to an empty string.
        if (old) {
            oldConfigHome_ = old;
        }
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        // SettingsFolder() is resolved only after setenv, so it lands inside config_; calling it
        // first would create the folder under the previous home.
        std::filesystem::create_directories(SettingsFolder());
    }
    // Restores the environment as SetUp found it, so later tests in the same process see the
    // original configuration home.
    void TearDown() override {
        if (oldConfigHome_) {
            ::setenv("XDG_CONFIG_HOME", oldConfigHome_->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }

    // Fields not set here stay value-initialised to zero or empty, so each stored row differs only
    // in the given columns.
    void Store(int profile, int key, int type, int value, int value2, std::wstring desc) {
        KeyAssignment a{};
        a.profile = profile;
        a.key_code = key;
        a.macro_type = type;
        a.macro_value = value;
        a.macro_value2 = value2;
        a.macro_desc = std::move(desc);
        store_.db.SaveKeyAssignment(a);
    }

    // Returns only the rows of one profile, which lets tests check that other profiles were not
    // touched.
    std::vector<KeyAssignment> Stored(int profile) {
        std::vector<KeyAssignment> rows;
        store_.db.LoadKeyAssignments(profile, rows);
        return rows;
    }

    // Writes `bytes` as a file in the export folder and returns its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
        // The name is joined to the export folder, and an existing file of that name is truncated
        // and overwritten.
        const auto path = exports_.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TempDatabase store_;
    TempFolder config_;
    TempFolder exports_;
    std::optional<std::string> oldConfigHome_;
    // The current model and profile the transfers are made for.
    struct {
        // K61 with profile 1 is the default target; tests change these fields before calling
        // Profiles().
        DeviceModel model = DeviceModel::K61;
        int profile = 1;
    } session_;
    ScriptedChooser chooser_;
    TextTable text_;
    // Returned by the tick callback of both transfers and used in export file names, as in
    // "Profile A-123.xml" for profile 1 at tick 123.
    uint32_t tick_ = 123;
    // A fresh transfer is built on each call, so changes to session_ made just before a call take
    // effect; the lambda captures this and reads tick_ when called, not when built.
    ProfileTransfer Profiles() {
        return ProfileTransfer(session_.model, session_.profile, store_.db, chooser_,
                               text_.Lookup(), [this] { return tick_; });
    }
    // Declared before lights_ because members are built in declaration order and lights_ holds a
    // reference to list_; text_ and store_ come earlier for the same reason.
    UserLightList list_{text_.Lookup()};
    LightTransfer lights_{store_.db, chooser_, list_, text_.Lookup(), [this] { return tick_; }};
};

// Only the three profile 1 rows are written; the golden file fixes how ampersand, angle brackets,
// quotes and non-ASCII text are encoded, and the folder chooser is asked exactly once.
TEST_F(FileTransferTest, ExportedProfileMatchesTheGoldenFile) {
    Store(1, 4, 604, 5, 224, L"Ctrl+B");
    Store(1, 41, 602, 3, 0, L"Copy & <Paste> \"it\"");
    Store(1, 30, 601, 634, 0, L"音量+");
    Store(2, 5, 607, 1, 0, L"Disable");  // another profile: not exported
    chooser_.folder = exports_.path();
    const auto path = Profiles().Export();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, exports_.path() / "Profile A-123.xml");
    EXPECT_EQ(ReadBytes(*path), ReadBytes(DataFile("files/profile-a.xml")));
    EXPECT_EQ(chooser_.folderTitles, (std::vector<std::wstring>{L"Choose a folder"}));
}

// Profile 3 has no rows, yet an export is still produced and must match the golden empty file.
TEST_F(FileTransferTest, ExportingAProfileWithoutAssignmentsWritesAnEmptyKeyitems) {
    session_.profile = 3;
    chooser_.folder = exports_.path();
    const auto path = Profiles().Export();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(ReadBytes(*path), ReadBytes(DataFile("files/profile-empty.xml")));
}

// With the same tick twice, the second export must pick another name rather than overwrite the
// first, and both files remain; at tick 500 the plain name is free again.
TEST_F(FileTransferTest, TwoExportsInARowGetDifferentFiles) {
    chooser_.folder = exports_.path();
    const auto first = Profiles().Export();
    const auto second = Profiles().Export();  // same tick
    tick_ = 500;
    const auto third = Profiles().Export();
    ASSERT_TRUE(first && second && third);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(third->filename(), "Profile A-500.xml");
    EXPECT_TRUE(std::filesystem::exists(*first));
    EXPECT_TRUE(std::filesystem::exists(*second));
}

// The folder starts unset, which counts as a cancel, and an empty path is treated the same way; in
// both cases the export folder stays empty.
TEST_F(FileTransferTest, CancellingTheFolderChoiceWritesNothing) {
    EXPECT_FALSE(Profiles().Export().has_value());
    chooser_.folder = std::filesystem::path();
    EXPECT_FALSE(Profiles().Export().has_value());
    EXPECT_TRUE(std::filesystem::is_empty(exports_.path()));
}

// The session shows profile 2, but the file's profile attribute of 1 becomes the result and the
// saved setting; key 4 is overwritten, while key 6 is absent from the file and keeps its row.
TEST_F(FileTransferTest, ImportingTheGoldenProfileMakesItCurrentAndStoresItems) {
    session_.profile = 2;
    Store(1, 6, 607, 1, 0, L"Disable");  // a key the file does not mention keeps its function
    Store(1, 4, 607, 1, 0, L"Disable");  // replaced by the file's assignment
    chooser_.file = DataFile("files/profile-a.xml");
    const ProfileImportResult result = Profiles().Import();
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.profile, 1);
    EXPECT_EQ(result.itemsStored, 3);
    EXPECT_EQ(ReadProfileSetting(DeviceModel::K61), 1);
    EXPECT_EQ(chooser_.fileFilters, (std::vector<std::wstring>{L"Custom Key (*.xml)|*.xml"}));
    std::map<int, std::wstring> labels;
    for (const auto& row : Stored(1)) {
        labels[row.key_code] = row.macro_desc;
    }
    EXPECT_EQ(
        labels,
        (std::map<int, std::wstring>{
            {4, L"Ctrl+B"}, {6, L"Disable"}, {30, L"音量+"}, {41, L"Copy & <Paste> \"it\""}}));
}

// current is the expected result.profile; name serves both as the test name and as the printed
// parameter.
struct ImportProfileCase {
    const char* name;
    DeviceModel model;
    std::string profileAttribute;  // empty: none
    std::optional<int> current;    // the profile made current, if any
    friend void PrintTo(const ImportProfileCase& c, std::ostream* os) { *os << c.name; }
};

class ImportProfileNumberTest : public FileTransferTest,
                                public ::testing::WithParamInterface<ImportProfileCase> {};

// The setting is set to 2 first, so a rejected profile number must leave it at 2, which
// value_or(2) expresses.
TEST_P(ImportProfileNumberTest, OnlyAProfileTheModelOffersBecomesCurrent) {
    session_.model = GetParam().model;
    session_.profile = 2;
    WriteProfileSetting(GetParam().model, 2);
    // With an empty case the attribute is left out entirely, rather than written with an empty
    // value.
    const std::string attribute = GetParam().profileAttribute.empty()
                                      ? ""
                                      : " profile=\"" + GetParam().profileAttribute + "\"";
    const auto path = WriteFile(
        "p.xml", "<profile><profileinfo name=\"x\"" + attribute +
                     "><keyitems><item profile=\"3\" key_value=\"4\" macro_type=\"607\" "
                     "macro_value=\"1\" macro_desc=\"Disable\"/><item profile=\"6\" "
                     "key_value=\"5\" macro_type=\"607\" macro_value=\"1\"/><item profile=\"0\" "
                     "key_value=\"5\" macro_type=\"607\" macro_value=\"1\"/></keyitems>"
                     "</profileinfo></profile>");
    const ProfileImportResult result = Profiles().ImportFile(path);
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.profile, GetParam().current);
    EXPECT_EQ(ReadProfileSetting(GetParam().model), GetParam().current.value_or(2));
    // The item of profile 3 is stored under profile 3 whatever the file's own profile;
    // the items of profiles 6 and 0 are skipped.
    EXPECT_EQ(result.itemsStored, 1);
    ASSERT_EQ(Stored(3).size(), 1u);
    EXPECT_EQ(Stored(3)[0].key_code, 4);
}

// Taken together, the cases show that 4 is accepted, 0, 6, -1, a value beyond 32 bits and text are
// rejected, and 5 is accepted only on K61SE and K87SingleLight, not on K61.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportProfileNumberTest,
    ::testing::Values(ImportProfileCase{"Four", DeviceModel::K61, "4", 4},
                      ImportProfileCase{"MissingAttribute", DeviceModel::K61, "", std::nullopt},
                      ImportProfileCase{"Zero", DeviceModel::K61, "0", std::nullopt},
                      ImportProfileCase{"Six", DeviceModel::K61, "6", std::nullopt},
                      ImportProfileCase{"Negative", DeviceModel::K68, "-1", std::nullopt},
                      ImportProfileCase{"Huge", DeviceModel::K68, "4294967297", std::nullopt},
                      ImportProfileCase{"Text", DeviceModel::K61, "A", std::nullopt},
                      ImportProfileCase{"FiveOnSixtyOne", DeviceModel::K61, "5", std::nullopt},
                      ImportProfileCase{"FiveOnSixtyOneSE", DeviceModel::K61SE, "5", 5},
                      ImportProfileCase{"FiveOnEightySevenSingle", DeviceModel::K87SingleLight, "5",
                                        5}),
    [](const auto& info) { return std::string(info.param.name); });

// A 604 item whose macro_value and macro_2value are both 0 deletes the stored row for key 4
// instead of saving a new one, leaving profile 1 empty.
TEST_F(FileTransferTest, AnItemWithBothValuesZeroReturnsTheKeyToDefault) {
    Store(1, 4, 607, 1, 0, L"Disable");
    const auto path = WriteFile("p.xml",
                                "<profile><profileinfo profile=\"1\"><keyitems><item profile=\"1\" "
                                "key_value=\"4\" macro_type=\"604\" macro_value=\"0\" "
                                "macro_2value=\"0\"/></keyitems></profileinfo></profile>");
    Profiles().ImportFile(path);
    EXPECT_TRUE(Stored(1).empty());
}

// The file still counts as loaded, but no profile becomes current and none of profiles 1 to 5
// gains rows.
TEST_F(FileTransferTest, AWrongRootIsLoadedButStoresNothing) {
    session_.profile = 3;
    const ProfileImportResult result = Profiles().ImportFile(DataFile("malformed/wrong-root.xml"));
    EXPECT_TRUE(result.loaded);  // the model is still set up again
    EXPECT_FALSE(result.profile.has_value());
    for (int p = 1; p <= 5; ++p) {
        EXPECT_TRUE(Stored(p).empty());
    }
}

// No file in this list counts as loaded. Profile 2 stays empty and the setting keeps 0, since this
// fixture never writes it; a chooser with no file set also fails.
TEST_F(FileTransferTest, MissingOrMalformedProfileFilesChangeNothing) {
    session_.profile = 3;
    for (const char* name : {"malformed/missing.xml", "malformed/non-utf8.xml",
                             "malformed/truncated-profile.xml", "malformed/two-roots.xml"}) {
        const ProfileImportResult result = Profiles().ImportFile(DataFile(name));
        EXPECT_FALSE(result.loaded) << name;
    }
    EXPECT_TRUE(Stored(2).empty());
    EXPECT_EQ(ReadProfileSetting(DeviceModel::K61), 0);
    EXPECT_FALSE(Profiles().Import().loaded);  // chooser cancelled
}

TEST_F(FileTransferTest, ExportedLightMatchesTheGoldenFile) {
    // AddUserLight returns the id that the key colours below refer to.
    const int id = store_.db.AddUserLight(L"Light <1>");
    KeyColour a{};
    a.profile = 1;
    a.light = id;
    a.key_code = 4;
    a.key_rgb = 255;
    KeyColour b = a;
    b.key_code = 41;
    b.key_rgb = 0xFFFF00;
    KeyColour unlit = a;
    unlit.key_code = 5;
    // A zero colour is stored but left out of the export, so the golden file lists only keys 4 and
    // 41.
    unlit.key_rgb = 0;  // keys without colour are not exported
    store_.db.SaveKeyColours({a, unlit, b});
    list_.Load(store_.db);
    // Export works on the selected list item, so selecting the first row chooses this light.
    list_.Select(0);
    chooser_.folder = exports_.path();
    tick_ = 77;
    const auto path = lights_.Export();
    ASSERT_TRUE(path.has_value());
    // The angle brackets in "Light <1>" become underscores in the file name, followed by the tick
    // 77.
    EXPECT_EQ(path->filename(), "Light _1_-77.xml");
    EXPECT_EQ(ReadBytes(*path), ReadBytes(DataFile("files/light-1.xml")));
    EXPECT_EQ(chooser_.folderTitles, (std::vector<std::wstring>{L"User Lights"}));
}

// Without a selection the export returns nothing before the folder chooser is ever asked.
TEST_F(FileTransferTest, ExportingALightNeedsASelection) {
    store_.db.AddUserLight(L"Light 1");
    list_.Load(store_.db);
    chooser_.folder = exports_.path();
    EXPECT_FALSE(lights_.Export().has_value());
    EXPECT_TRUE(chooser_.folderTitles.empty());
}

// A name made of parent-folder steps must still produce a file directly inside the chosen folder.
TEST_F(FileTransferTest, AHostileLightNameStaysInTheChosenFolder) {
    store_.db.AddUserLight(L"../../outside");
    list_.Load(store_.db);
    list_.Select(0);
    chooser_.folder = exports_.path();
    const auto path = lights_.Export();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->parent_path(), exports_.path());
    EXPECT_TRUE(std::filesystem::exists(*path));
}

// Each import adds a new layout with a new id, named from the file and given the user light icon;
// the second layout gets the golden file's two colours, in key order 4 then 41.
TEST_F(FileTransferTest, ImportingALightTwiceCreatesTwoLayouts) {
    list_.Load(store_.db);  // creates "Light 1"
    chooser_.file = DataFile("files/light-1.xml");
    const auto first = lights_.Import();
    const auto second = lights_.Import();
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(chooser_.fileFilters.front(), L"User Light(*.xml)|*.xml");
    std::vector<std::wstring> names;
    for (const auto& item : list_.Items()) {
        names.push_back(item.name);
        EXPECT_EQ(item.icon, "icon/icon_userlight.png");
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Light 1", L"Light <1>", L"Light <1>"}));
    std::vector<KeyColour> colours;
    store_.db.LoadKeyColours(*second, colours);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].key_code, 4);
    EXPECT_EQ(colours[0].key_rgb, 255);
    EXPECT_EQ(colours[0].profile, 1);
    EXPECT_EQ(colours[1].key_rgb, 0xFFFF00);
}

// A profileinfo without leditems still yields a layout named from its name attribute, with no
// colours stored.
TEST_F(FileTransferTest, ALightFileWithoutLeditemsStillCreatesALayout) {
    const auto path = WriteFile("l.xml", "<profile><profileinfo name=\"Bare\"/></profile>");
    const auto id = lights_.ImportFile(path);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(list_.Items().back().name, L"Bare");
    std::vector<KeyColour> colours;
    EXPECT_EQ(store_.db.LoadKeyColours(*id, colours), 0);
}

// Load is never called here, so a count of 0 user lights shows that none of these imports stored a
// light.
TEST_F(FileTransferTest, FilesThatAreNotLightFilesCreateNothing) {
    for (const char* name :
         {"malformed/missing.xml", "malformed/wrong-root.xml", "malformed/truncated-light.xml",
          "malformed/duplicate-attribute.xml"}) {
        EXPECT_FALSE(lights_.ImportFile(DataFile(name)).has_value()) << name;
    }
    // A light file needs profileinfo; leditems alone are rejected.
    const auto noInfo = WriteFile(
        "l.xml", "<profile><leditems><item key_value=\"4\" key_rgb=\"1\"/></leditems></profile>");
    EXPECT_FALSE(lights_.ImportFile(noInfo).has_value());
    std::vector<UserLight> stored;
    EXPECT_EQ(store_.db.LoadUserLights(stored), 0);
    EXPECT_FALSE(lights_.Import().has_value());  // chooser cancelled
}

}  // namespace
}  // namespace vekora
