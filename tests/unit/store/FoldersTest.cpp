/*
 * Checks where the application looks for its files. The user's data and settings folders follow
 * XDG_DATA_HOME and XDG_CONFIG_HOME, with defaults under HOME. The program and resource folders
 * are derived from the running binary, and layout::FindResourceFolder is tried against folder
 * layouts built on disk. Other tests check the private 0700 folders made by CreateFolderPath and
 * the database file that ConfigDatabase::OpenForModel opens for a device model. Tests that read
 * the environment run inside a ScopedEnvironment, whose root holds the home folder.
 */
#include "app/store/Folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "InstallLayout.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"
#include "app/store/ConfigDatabase.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// A null optional is the "Unset" case: the variable is set to nothing rather than to an empty
// string.
struct BaseCase {
    const char* name;
    std::optional<std::string> xdgData;
    std::optional<std::string> xdgConfig;
    const char* data;    // expected, relative to HOME when it starts with '~'
    const char* config;  // the same for the settings folder
};

class XdgFolders : public ::testing::TestWithParam<BaseCase> {};

// A leading '~' is replaced by joining the home text to the rest: with home /r/home, "~/.config/X"
// becomes "/r/home/.config/X". Anything else is taken as it stands.
fs::path Expand(const char* expected, const fs::path& home) {
    const std::string text = expected;
    return text[0] == '~' ? fs::path(home.string() + text.substr(1)) : fs::path(text);
}

TEST_P(XdgFolders, FollowTheBaseDirectories) {
    testing::ScopedEnvironment env;
    const BaseCase& c = GetParam();
    env.Set("XDG_DATA_HOME", c.xdgData);
    env.Set("XDG_CONFIG_HOME", c.xdgConfig);
    const fs::path home = env.root() / "home";
    EXPECT_EQ(DataFolder(), Expand(c.data, home));
    // The database folder is always the data folder's db subfolder, and the settings file is
    // settings.ini in the settings folder.
    EXPECT_EQ(DatabaseFolder(), Expand(c.data, home) / "db");
    EXPECT_EQ(SettingsFolder(), Expand(c.config, home));
    EXPECT_EQ(SettingsFile(), Expand(c.config, home) / "settings.ini");
}

INSTANTIATE_TEST_SUITE_P(
    Environment, XdgFolders,
    ::testing::Values(
        BaseCase{"Set", "/x/data", "/x/conf", "/x/data/Vekora Files", "/x/conf/Vekora Control Hub"},
        BaseCase{"Unset", std::nullopt, std::nullopt, "~/.local/share/Vekora Files",
                 "~/.config/Vekora Control Hub"},
        BaseCase{"Empty", "", "", "~/.local/share/Vekora Files", "~/.config/Vekora Control Hub"},
        // Relative values are invalid by the XDG rules and must be ignored.
        BaseCase{"Relative", "rel/data", "rel/conf", "~/.local/share/Vekora Files",
                 "~/.config/Vekora Control Hub"}),
    [](const ::testing::TestParamInfo<BaseCase>& info) { return std::string(info.param.name); });

TEST(ProgramFolders, ComeFromTheRunningProgram) {
    const fs::path self = fs::canonical(::testing::internal::GetArgvs()[0]);
    EXPECT_EQ(ProgramFolder(), self.parent_path());
    EXPECT_EQ(ProgramFile(), self.parent_path() / "VekoraDriver");
    // This test runs in the build tree, whose folder holds the generated skins.
    const fs::path resources = ResourceFolder();
    EXPECT_TRUE(fs::is_regular_file(resources / layout::kBuildTreeMarker)) << resources;
    // rfind from position 0 tests for a prefix: the test binary must lie somewhere below the
    // resource folder, which here is the build tree root holding the marker file.
    EXPECT_EQ(self.string().rfind(resources.string() + "/", 0), 0u) << resources;
    EXPECT_EQ(SkinFolder("theme1"), resources / "skins" / "theme1");
}

// A layout on disk below a temporary root: "name/" is a folder, anything else a file.
struct LayoutCase {
    const char* name;
    std::vector<std::string> entries;
    std::string program;   // the program's folder
    std::string expected;  // the resource folder found for it
};

// The installed layout's two folders, wherever the install rules put them: the program folder
// is taken as <root>/usr/<programdir> and the resources lie where the generated path leads.
fs::path InstalledProgram(const fs::path& root) {
    // The program folder of the installed layout below the test's root.
    return root / "usr" / "lib" / "vekora-control-hub";
}
fs::path InstalledResources(const fs::path& root) {
    // Normalising folds the generated relative path, such as any "..", into a plain folder.
    return (InstalledProgram(root) / layout::kResourcesFromProgram).lexically_normal();
}

class ResourceLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ResourceLayout, FindsTheFolderOfSkinsFontsAndGuides) {
    testing::TempDir dir;
    const fs::path root = dir.path();
    // "<installed>" and "<program>" stand for the installed layout's two folders.
    const auto expand = [&](const std::string& entry) {
        for (const auto& [tag, folder] :
             {std::pair{std::string("<installed>"), InstalledResources(root)},
              std::pair{std::string("<program>"), InstalledProgram(root)}}) {
            if (entry.rfind(tag, 0) == 0)
                return fs::path(folder.string() + entry.substr(tag.size()));
        }
        return root / entry;
    };
    for (const std::string& entry : GetParam().entries) {
        const fs::path path = expand(entry);
        // A trailing '/' makes a folder. Anything else becomes an empty file, created together
        // with its parent folders.
        if (entry.back() == '/') {
            fs::create_directories(path);
        } else {
            fs::create_directories(path.parent_path());
            testing::WriteFileBytes(path, "");
        }
    }
    const fs::path program = expand(GetParam().program);
    fs::create_directories(program);
    // Both sides are normalised, so a program given as "<program>/" still compares equal.
    EXPECT_EQ(layout::FindResourceFolder(program).lexically_normal(),
              expand(GetParam().expected).lexically_normal());
}

const std::string kMarker = layout::kBuildTreeMarker;

// Resources beside the program win when the program's folder has its own skins. Otherwise the
// installed path is tried, then a marker file in an ancestor. If none is found, the program folder
// itself is returned.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ResourceLayout,
    ::testing::Values(
        LayoutCase{"BesideTheProgram", {"app/skins/theme1/", "app/doc/"}, "app", "app"},
        LayoutCase{
            "Installed", {"<installed>/skins/theme1/", "<program>/"}, "<program>", "<installed>"},
        LayoutCase{
            "InstalledWithATrailingSlash", {"<installed>/skins/"}, "<program>/", "<installed>"},
        LayoutCase{
            "BuildTree", {"build/" + kMarker, "build/skins/theme1/"}, "build/tools/ctl", "build"},
        LayoutCase{"BuildTreeDeepBelow", {"b/" + kMarker}, "b/tests/unit/a/b/c", "b"},
        // A copy of the program with its resources beside it stays self-contained even in a
        // build tree.
        LayoutCase{"BesideWinsOverTheBuildTree",
                   {"build/" + kMarker, "build/skins/", "build/out/skins/"},
                   "build/out",
                   "build/out"},
        LayoutCase{"MarkerTooFarAbove", {"b/" + kMarker}, "b/1/2/3/4/5/6/7", "b/1/2/3/4/5/6/7"},
        // A folder of that name is not the marker.
        LayoutCase{"MarkerMustBeAFile", {"b/" + kMarker + "/"}, "b/tools/ctl", "b/tools/ctl"},
        LayoutCase{"NothingFound", {}, "somewhere/bin", "somewhere/bin"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(ResourceLayoutLookup, AnEmptyProgramFolderFindsNothing) {
    // An empty program folder yields an empty path rather than the current folder.
    EXPECT_EQ(layout::FindResourceFolder({}), fs::path{});
}

TEST(CreateFolderPath, CreatesEveryMissingParentPrivately) {
    testing::TempDir dir;
    const fs::path target = dir.path() / "a" / "b c" / "d";
    ASSERT_TRUE(CreateFolderPath(target));
    // Every level that had to be created, not just the last, must be a folder with mode 0700.
    for (const fs::path& p : {dir.path() / "a", dir.path() / "a" / "b c", target}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << p;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    // Calling again on an existing folder still succeeds.
    EXPECT_TRUE(CreateFolderPath(target));
}

TEST(CreateFolderPath, RefusesWhatCannotBecomeAFolder) {
    testing::TempDir dir;
    testing::WriteFileBytes(dir.path() / "file", "x");
    EXPECT_FALSE(CreateFolderPath(dir.path() / "file"));
    EXPECT_FALSE(CreateFolderPath(dir.path() / "file" / "below"));
    EXPECT_FALSE(CreateFolderPath(fs::path{}));
    // The refused calls leave the existing file untouched.
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "file"));
}

TEST(ConfigDatabaseForModel, OpensTheModelsFileInTheUsersDataFolder) {
    testing::ScopedEnvironment env;
    ConfigDatabase db;
    ASSERT_TRUE(db.OpenForModel(DeviceModel::K61SE));
    const fs::path db_folder = env.DataHome() / "Vekora Files" / "db";
    // Model K61SE maps to vekora61k_singlelight_datav1.db in the db folder below "Vekora Files" in
    // the data home. A data_bak.db file appears beside it, and the "Vekora Files" folder is made
    // private.
    EXPECT_EQ(db.path(), (db_folder / "vekora61k_singlelight_datav1.db").string());
    EXPECT_TRUE(fs::exists(db_folder / "data_bak.db"));
    struct stat st {};
    ASSERT_EQ(::stat((env.DataHome() / "Vekora Files").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(ConfigDatabaseForModel, ModelWithoutDatabaseCreatesNothing) {
    testing::ScopedEnvironment env;
    ConfigDatabase db;
    EXPECT_FALSE(db.OpenForModel(DeviceModel::K64));
    // A model without a database fails before any folder is made, so not even the data home exists
    // afterwards.
    EXPECT_FALSE(fs::exists(env.DataHome()));
}

}  // namespace
}  // namespace vekora
