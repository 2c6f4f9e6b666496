/*
 * Tests of the settings store. Integer values are kept as name=value lines in one settings file
 * inside a settings folder, and helpers for the UI language, the last device model and per-model
 * profile and colour values are built on top. Each test takes its folder and file paths from a
 * ScopedEnvironment. Reading must tolerate missing folders and malformed lines, and writing must
 * keep unrelated lines. Writes must also stay whole under a file size limit, two concurrent
 * writers, a read-only folder, a FIFO in place of the file and a planted symlink lock.
 */
#include "app/store/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PrivateMounts.h"
#include "ScopedEnvironment.h"
#include "TempDir.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

class Settings : public ::testing::Test {
protected:
    // The fixture does not create the folder; tests call this only when they need it, because its
    // absence changes behaviour.
    void CreateFolder() { fs::create_directories(env.SettingsFolder()); }
    testing::ScopedEnvironment env;
};

// Without the folder, reading gives 0 and writing fails, and neither call creates the folder.
TEST_F(Settings, WithoutFolderNothingIsReadOrWrittenOrCreated) {
    EXPECT_EQ(ReadSettingInt("DevType"), 0);
    EXPECT_FALSE(WriteSettingInt("DevType", 5));
    EXPECT_FALSE(fs::exists(env.SettingsFolder()));
}

// Unlike ReadSettingInt, ReadLanguage creates the missing folder, though not the file, and still
// gives 0 while no language is stored.
TEST_F(Settings, ReadLanguageCreatesTheMissingFolder) {
    EXPECT_EQ(ReadLanguage(), 0);
    EXPECT_TRUE(fs::is_directory(env.SettingsFolder()));
    EXPECT_FALSE(fs::exists(env.SettingsFile()));
    EXPECT_EQ(ReadLanguage(), 0);  // the folder exists now, but holds no language yet
}

// A plain file where the folder should be: the folder cannot be made, and ReadLanguage falls back
// to 2052 instead of 0.
TEST_F(Settings, ReadLanguageOnAnUnusableFolderGivesChinese) {
    fs::create_directories(env.ConfigHome());
    WriteFileBytes(env.SettingsFolder(), "not a folder");
    EXPECT_EQ(ReadLanguage(), 2052);
}

// Writing LCID a second time replaces its line in place. The file keeps first-write order (LCID,
// DevType, Vekora61) with only the value changed, and a missing name reads 0.
TEST_F(Settings, ValuesRoundTripAndKeepEachOther) {
    CreateFolder();
    EXPECT_TRUE(WriteSettingInt("LCID", 2052));
    EXPECT_TRUE(WriteSettingInt("DevType", 9));
    EXPECT_TRUE(WriteSettingInt("LCID", 1033));
    EXPECT_TRUE(WriteSettingInt("Vekora61", -3));
    EXPECT_EQ(ReadSettingInt("LCID"), 1033);
    EXPECT_EQ(ReadSettingInt("DevType"), 9);
    EXPECT_EQ(ReadSettingInt("Vekora61"), -3);
    EXPECT_EQ(ReadSettingInt("Missing"), 0);
    EXPECT_EQ(ReadFileBytes(env.SettingsFile()), "LCID=1033\nDevType=9\nVekora61=-3\n");
    // Only the owner may read or write the file; no group or other bits are set.
    EXPECT_EQ(fs::status(env.SettingsFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Settings, MalformedLinesAreReadLenientlyAndKeptOnWrite) {
    CreateFolder();
    const std::string original =
        "# written by hand\r\n"
        "garbage line\n"
        " lcid = 2052 \n"
        "DevType=abc\n"
        "=5\n"
        "Vekora61=3x\n"
        "Vekora61=4\n"
        "Vekora68\n";
    // The file mixes line endings and holds a comment, a line without '=', blanks around a name, a
    // non-number, an empty name, a number with trailing junk, a duplicate and a bare name.
    WriteFileBytes(env.SettingsFile(), original);
    EXPECT_EQ(ReadSettingInt("LCID"), 2052);  // names ignore case and surrounding blanks
    // A value that does not start with a number reads 0; "3x" reads 3, so leading digits count and
    // trailing junk is ignored.
    EXPECT_EQ(ReadSettingInt("DevType"), 0);
    EXPECT_EQ(ReadSettingInt("Vekora61"), 3);  // the first of duplicates counts
    // A name with no '=' carries no value and reads 0.
    EXPECT_EQ(ReadSettingInt("Vekora68"), 0);

    // The write replaces the first Vekora61 line and drops the duplicate. Every other line is kept
    // as it was, even unparseable ones, and the CRLF ending becomes LF.
    ASSERT_TRUE(WriteSettingInt("Vekora61", 2));
    EXPECT_EQ(ReadFileBytes(env.SettingsFile()),
              "# written by hand\n"
              "garbage line\n"
              " lcid = 2052 \n"
              "DevType=abc\n"
              "=5\n"
              "Vekora61=2\n"
              "Vekora68\n");
}

// Each name is refused before any file exists: empty, containing '=', containing a line break, or
// with a leading blank that reading would trim away.
TEST_F(Settings, NamesThatCannotBeStoredAreRefused) {
    CreateFolder();
    for (const char* name : {"", "A=B", "Line\nBreak", " Padded"})
        EXPECT_FALSE(WriteSettingInt(name, 1)) << name;
    EXPECT_FALSE(fs::exists(env.SettingsFile()));
}

// A directory in the file's place cannot be read, so the write fails instead of replacing it with
// a fresh file.
TEST_F(Settings, UnreadableFileIsNotReplaced) {
    CreateFolder();
    fs::create_directory(env.SettingsFile());  // a folder where the file should be
    EXPECT_FALSE(WriteSettingInt("LCID", 1033));
    EXPECT_TRUE(fs::is_directory(env.SettingsFile()));
}

// The write of the new file fails halfway (the file size limit stops it): the old file must
// survive complete, and no temporary file may stay behind.
TEST_F(Settings, InterruptedWriteLeavesTheOldFile) {
    CreateFolder();
    ASSERT_TRUE(WriteSettingInt("LCID", 2052));
    ASSERT_TRUE(WriteSettingInt("Vekora61kColorMode", 3));
    const std::string before = ReadFileBytes(env.SettingsFile());

    // Forking keeps the size limit and the ignored SIGXFSZ in the child only.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // With SIGXFSZ ignored, an over-limit write fails with an error instead of killing the
        // process, so the store sees the failure.
        signal(SIGXFSZ, SIG_IGN);
        // 16 bytes: the existing content is already 31 bytes ("LCID=2052\n" plus
        // "Vekora61kColorMode=3\n"), so any full rewrite stops partway.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Exit 0 means the write reported failure, as expected; exit 1 would be a false success.
        _exit(WriteSettingInt("Vekora98RGBLightLongerName", 1234567) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";

    // Byte-identical: the failed write did not alter the original in place.
    EXPECT_EQ(ReadFileBytes(env.SettingsFile()), before);
    // No temporary file stays behind: only the settings and their lock file.
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(env.SettingsFolder()))
        entries.push_back(e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    // Exactly these two names; a leftover partial file of any name would add a third entry.
    EXPECT_EQ(entries, (std::vector<std::string>{"settings.ini", "settings.lock"}));
    // The parent never had a limit, and it still reads the old value.
    EXPECT_EQ(ReadSettingInt("Vekora61kColorMode"), 3);
}

// One locale string and the language expected for it; name becomes the test's suffix.
struct LocaleCase {
    const char* name;
    const char* locale;
    int language;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, Maps) {
    EXPECT_EQ(UiLanguageFromLocale(GetParam().locale), GetParam().language);
}

// Simplified Chinese forms map to 2052: mainland, Singapore, Hans and bare zh, with any encoding
// or modifier. Traditional regions and scripts, other languages, C, POSIX and the empty string map
// to 1033.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguage,
    ::testing::Values(
        LocaleCase{"ChinaUtf8", "zh_CN.UTF-8", 2052}, LocaleCase{"Singapore", "zh_SG", 2052},
        LocaleCase{"GbkModifier", "zh_CN.GBK@stroke", 2052}, LocaleCase{"Hans", "zh_Hans", 2052},
        LocaleCase{"HansBcp47", "zh-Hans-CN", 2052}, LocaleCase{"BareZh", "zh", 2052},
        LocaleCase{"Taiwan", "zh_TW.UTF-8", 1033}, LocaleCase{"HongKong", "zh_HK", 1033},
        LocaleCase{"Hant", "zh_Hant", 1033}, LocaleCase{"German", "de_DE.UTF-8", 1033},
        LocaleCase{"Japanese", "ja_JP.UTF-8", 1033}, LocaleCase{"C", "C", 1033},
        LocaleCase{"Posix", "POSIX", 1033}, LocaleCase{"Empty", "", 1033}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

// Each optional is handed to env.Set for one locale variable; nullopt is passed for a variable the
// case leaves out.
struct StartupCase {
    const char* name;
    std::optional<std::string> lcAll;
    std::optional<std::string> lcMessages;
    std::optional<std::string> lang;
    int language;
};

class StartupLanguageFirstRun : public ::testing::TestWithParam<StartupCase> {};

// With no stored language, StartupLanguage takes it from the environment and stores it as the only
// line of the file.
TEST_P(StartupLanguageFirstRun, StoresTheUsersLanguage) {
    testing::ScopedEnvironment env;
    const StartupCase& c = GetParam();
    env.Set("LC_ALL", c.lcAll);
    env.Set("LC_MESSAGES", c.lcMessages);
    env.Set("LANG", c.lang);
    EXPECT_EQ(StartupLanguage(), c.language);
    EXPECT_EQ(ReadFileBytes(env.SettingsFile()), "LCID=" + std::to_string(c.language) + "\n");
}

// The rows fix the order: LC_ALL, then LC_MESSAGES, then LANG, skipping empty values; with none
// set the result is 1033.
INSTANTIATE_TEST_SUITE_P(
    Environment, StartupLanguageFirstRun,
    ::testing::Values(StartupCase{"German", std::nullopt, std::nullopt, "de_DE.UTF-8", 1033},
                      StartupCase{"Chinese", std::nullopt, std::nullopt, "zh_CN.UTF-8", 2052},
                      StartupCase{"LcAllWins", "zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", 2052},
                      StartupCase{"MessagesBeforeLang", std::nullopt, "zh_SG", "en_GB.UTF-8", 2052},
                      StartupCase{"EmptyIsSkipped", "", "", "zh_CN.UTF-8", 2052},
                      StartupCase{"NothingSet", std::nullopt, std::nullopt, std::nullopt, 1033}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

// A stored LCID wins over the environment even when it is neither known value, and the file is
// left as it was.
TEST_F(Settings, StoredLanguageIsKeptEvenWhenUnknown) {
    CreateFolder();
    WriteFileBytes(env.SettingsFile(), "LCID=1041\n");
    env.Set("LANG", std::string("zh_CN.UTF-8"));
    EXPECT_EQ(StartupLanguage(), 1041);
    EXPECT_EQ(ReadFileBytes(env.SettingsFile()), "LCID=1041\n");
}

// stored is the raw text after "Vekora68=", profile is what LoadModelProfile must return, and
// after is the value the file must then hold.
struct ProfileCase {
    const char* name;
    const char* stored;  // nullptr: no value
    int profile;
    const char* after;
};

class ModelProfile : public ::testing::TestWithParam<ProfileCase> {};

// Only 3 and 5 of the listed values are kept; a missing, 0, negative, 6 or non-numeric value loads
// as 1, and 1 is written back.
TEST_P(ModelProfile, OutOfRangeBecomesOneAndIsWrittenBack) {
    testing::ScopedEnvironment env;
    fs::create_directories(env.SettingsFolder());
    const ProfileCase& c = GetParam();
    if (c.stored != nullptr)
        WriteFileBytes(env.SettingsFile(), std::string("Vekora68=") + c.stored + "\n");
    // K68 keeps its profile under the name Vekora68.
    EXPECT_EQ(LoadModelProfile(DeviceModel::K68), c.profile);
    EXPECT_EQ(ReadFileBytes(env.SettingsFile()), std::string("Vekora68=") + c.after + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Values, ModelProfile,
    ::testing::Values(ProfileCase{"Missing", nullptr, 1, "1"}, ProfileCase{"Zero", "0", 1, "1"},
                      ProfileCase{"Negative", "-3", 1, "1"}, ProfileCase{"Three", "3", 3, "3"},
                      ProfileCase{"Five", "5", 5, "5"}, ProfileCase{"Six", "6", 1, "1"},
                      ProfileCase{"Junk", "x", 1, "1"}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

TEST_F(Settings, PerModelValuesUseTheModelsNames) {
    CreateFolder();
    // K61SE and K61SingleLight share the name Vekora61SingleLight, so a value written for one
    // reads back for the other.
    EXPECT_TRUE(WriteProfileSetting(DeviceModel::K61SE, 4));
    EXPECT_EQ(ReadProfileSetting(DeviceModel::K61SingleLight), 4);  // one body, one value
    EXPECT_TRUE(WriteColourSetting(DeviceModel::K64, 2));
    EXPECT_EQ(ReadColourSetting(DeviceModel::K64), 2);
    // A model without a profile value reads 0 and writes nothing.
    EXPECT_FALSE(WriteProfileSetting(DeviceModel::K64, 3));
    EXPECT_EQ(ReadProfileSetting(DeviceModel::K64), 0);
    // LoadModelProfile still yields 1 for a model with no profile name, and writes nothing.
    EXPECT_EQ(LoadModelProfile(DeviceModel::K64), 1);
    // Only the two successful writes reach the file, in the order they were made.
    EXPECT_EQ(ReadFileBytes(env.SettingsFile()), "Vekora61SingleLight=4\nVekora64kColorMode=2\n");
}

// Two programs changing settings at the same moment (the window and vekora-ctl, or two
// vekora-ctl): each writes its own value 50 times and checks, before and after each write,
// that its last value is still there. A read-modify-write without the lock would write back
// a file read before the other's change and lose that change.
TEST_F(Settings, TwoProcessesWritingAtOnceLoseNothing) {
    CreateFolder();
    constexpr int kRounds = 50;
    // The pipe is a start gate: both children block in read until the parent closes the last write
    // end, and then read returns 0 in each.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    auto writer = [&](const char* name, int base) -> pid_t {
        const pid_t pid = fork();
        if (pid != 0)
            return pid;
        char c;
        // The child must close its own copy of the write end, or its read would never see end of
        // file.
        close(go[1]);
        if (read(go[0], &c, 1) < 0)  // both start together
            _exit(255);
        int lost = 0;
        for (int round = 1; round <= kRounds; ++round) {
            // From the second round on, the value written in this child's previous round must
            // still be there.
            if (round > 1 && ReadSettingInt(name) != base + round - 1)
                ++lost;
            if (!WriteSettingInt(name, base + round))
                _exit(254);
            if (ReadSettingInt(name) != base + round)
                ++lost;
        }
        // The most losses possible are 1 + 49 * 2 = 99, which stays below the 254 marker.
        _exit(lost);
    };
    const pid_t a = writer("LCID", 1000);
    const pid_t b = writer("Vekora61", 2000);
    close(go[0]);
    // The parent needs neither end; closing the write end opens the gate for both children.
    close(go[1]);  // releases both
    int lost = 0;
    for (pid_t pid : {a, b}) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_LT(WEXITSTATUS(status), 254) << "a write failed";
        lost += WEXITSTATUS(status);
    }
    EXPECT_EQ(lost, 0);
    // Each name ends at its base plus 50: 1050 and 2050.
    EXPECT_EQ(ReadSettingInt("LCID"), 1000 + kRounds);
    EXPECT_EQ(ReadSettingInt("Vekora61"), 2000 + kRounds);
}

// A settings folder that can be read but not written (a read-only mount, a folder of another
// user): every value still reads as stored; writes fail and say why.
TEST_F(Settings, AReadOnlyFolderIsStillRead) {
    CreateFolder();
    ASSERT_TRUE(WriteSettingInt("LCID", 2052));
    ASSERT_TRUE(WriteSettingInt("DevType", 9));
    // DevType=9 is what the read-only run expects to read as K87Rgb, and 3 is a profile value
    // LoadModelProfile keeps.
    ASSERT_TRUE(WriteSettingInt("Vekora68", 3));
    const std::string before = ReadFileBytes(env.SettingsFile());
    // The body returns the first failed expectation as text; an empty string means every check
    // passed.
    const std::string problem =
        testing::RunWithReadOnlyFolder(env.root(), env.SettingsFolder(), []() -> std::string {
            if (ReadLanguage() != 2052)
                return "the language was not read";
            // A stored LCID means StartupLanguage only reads, so it works on a read-only folder.
            if (StartupLanguage() != 2052)
                return "the start-up language was not read";
            if (ReadLastModel() != DeviceModel::K87Rgb)
                return "the model was not read";
            if (LoadModelProfile(DeviceModel::K68) != 3)
                return "the profile was not read";
            const StoreResult written = WriteSettingInt("LCID", 1033);
            if (written.ok())
                return "a write reported success";
            // StoreResult carries an error kind and a reason text; the kind must be ReadOnly.
            if (written.error() != StoreError::ReadOnly)
                return "the reason is not read-only: " + written.reason();
            return "";
        });
    EXPECT_EQ(problem, "");
    // The refused write left the file byte-identical.
    EXPECT_EQ(ReadFileBytes(env.SettingsFile()), before);
}

// Runs `body` in a child that a hang cannot block: false when it did not finish in time.
bool FinishesWithin(int seconds, const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // SIGALRM's default action ends the child abnormally, so a hang counts as false in the
        // parent.
        alarm(static_cast<unsigned>(seconds));
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    // The parent waits without a limit; the child's alarm bounds the wait.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Opening a FIFO that has no writer blocks. Reads must still give their defaults, and the write
// must fail as Invalid, each within 5 seconds.
TEST_F(Settings, AFifoInPlaceOfTheFileNeverBlocks) {
    CreateFolder();
    ASSERT_EQ(mkfifo(env.SettingsFile().c_str(), 0600), 0);
    EXPECT_TRUE(FinishesWithin(5, [] {
        return ReadSettingInt("LCID") == 0 && ReadLanguage() == 0 &&
               LoadModelProfile(DeviceModel::K68) == 1;
    }));
    EXPECT_TRUE(FinishesWithin(5, [] {
        const StoreResult written = WriteSettingInt("LCID", 1033);
        return !written.ok() && written.error() == StoreError::Invalid;
    }));
    // The FIFO is still in place afterwards.
    EXPECT_TRUE(fs::is_fifo(env.SettingsFile()));
}

// settings.lock is a symlink to a path that does not exist. The write must fail without following
// the link to create that target, and no settings file appears.
TEST_F(Settings, APlantedLockLinkIsNotFollowed) {
    CreateFolder();
    const fs::path target = env.root() / "elsewhere";
    fs::create_symlink(target, env.SettingsFolder() / "settings.lock");
    const StoreResult written = WriteSettingInt("LCID", 1033);
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_FALSE(fs::exists(env.SettingsFile()));
}

// An unset or unknown DevType reads as K61; K98Rgb is stored as DevType 10, and 42 maps to no
// model.
TEST_F(Settings, LastModelDefaultsToTheFirstModel) {
    CreateFolder();
    EXPECT_EQ(ReadLastModel(), DeviceModel::K61);
    EXPECT_TRUE(WriteLastModel(DeviceModel::K98Rgb));
    EXPECT_EQ(ReadLastModel(), DeviceModel::K98Rgb);
    EXPECT_EQ(ReadSettingInt("DevType"), 10);
    WriteFileBytes(env.SettingsFile(), "DevType=42\n");
    EXPECT_EQ(ReadLastModel(), DeviceModel::K61);
}

}  // namespace
}  // namespace vekora
