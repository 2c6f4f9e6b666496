// Imports are all or nothing: a full disk or a killed process leaves the store and the
// profile setting exactly as they were, and a file that cannot be used says why.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FaultyDisk.h"
#include "FeatureTestSupport.h"
#include "PrivateMounts.h"
#include "ScopedEnvironment.h"
#include "app/features/files/ImportFileReader.h"
#include "app/features/files/LightTransfer.h"
#include "app/features/files/ProfileTransfer.h"
#include "app/store/Folders.h"
#include "app/store/Settings.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;

// Key codes of a 61-key keyboard, to cycle through.
const std::vector<int> kKeys = {
    41, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,  45,  46,  42,  43, 20,  26,  8,   21, 23, 28,
    24, 12, 18, 19, 47, 48, 49, 57, 4,  22, 7,   9,   10,  11,  13, 14,  15,  51,  52, 40, 225,
    29, 27, 6,  25, 5,  17, 16, 54, 55, 56, 229, 224, 227, 226, 44, 230, 101, 228, 175};

// A profile file naming `profile` with `items` key assignments spread over profiles 1..4.
std::string ProfileFileText(int profile, int items) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<profile>\r\n"
        "<profileinfo name=\"Profile C\" profile=\"" +
        std::to_string(profile) + "\">\r\n<keyitems>\r\n";
    for (int i = 0; i < items; ++i) {
        text += "<item profile=\"" + std::to_string(1 + i % 4) + "\" key_value=\"" +
                std::to_string(kKeys[static_cast<size_t>(i) % kKeys.size()]) +
                "\" macro_type=\"604\" macro_value=\"" + std::to_string(4 + i % 20) +
                "\" macro_2value=\"0\" macro_3value=\"0\" macro_desc=\"Key " + std::to_string(i) +
                "\"/>\r\n";
    }
    return text + "</keyitems>\r\n</profileinfo>\r\n</profile>\r\n";
}

// A light file with `colours` key colours.
std::string LightFileText(int colours) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<profile>\r\n"
        "<profileinfo name=\"Imported\"/>\r\n<leditems>\r\n";
    for (int i = 0; i < colours; ++i) {
        text += "<item profile=\"1\" key_value=\"" +
                std::to_string(kKeys[static_cast<size_t>(i) % kKeys.size()]) + "\" key_rgb=\"" +
                std::to_string(0x10000 + i) + "\"/>\r\n";
    }
    return text + "</leditems>\r\n</profile>\r\n";
}

// A data folder with a database, a settings folder, the importers and a scratch folder. The
// database connection is opened only by Open(), so that a test can put a seam or a small
// disk in place first, or fork without a connection open.
class ImportSafety : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(SettingsFolder());
        data_ = env_.DataHome() / "Vekora Files";
        fs::create_directories(data_);
        ASSERT_TRUE(WriteProfileSetting(DeviceModel::K61, 2).ok());
    }

    // Opens the database (creating it with one assignment and one user light the first
    // time) and the importers over it.
    void Open() {
        fs::create_directories(data_ / "db");
        db_ = std::make_unique<ConfigDatabase>();
        ASSERT_TRUE(db_->OpenForModel(data_, "vekora61k").ok());
        std::vector<UserLight> lights;
        if (db_->LoadUserLights(lights) == 0) {
            ASSERT_GT(db_->SaveKeyAssignment(KeyAssignment{0, 1, 4, 604, 5, 0, 0, L"B"}), 0);
            ASSERT_GT(db_->AddUserLight(L"Light 1"), 0);
        }
        list_ = std::make_unique<UserLightList>(text_.Lookup());
        list_->Load(*db_);
        profiles_ =
            std::make_unique<ProfileTransfer>(kModel, kProfile, *db_, chooser_, text_.Lookup());
        lights_ = std::make_unique<LightTransfer>(*db_, chooser_, *list_, text_.Lookup());
    }
    void Close() {
        lights_.reset();
        profiles_.reset();
        list_.reset();
        db_.reset();
    }

    // Everything an import could change: the stored rows and the profile setting.
    std::string Snapshot() {
        ConfigDatabase db;
        if (!db.OpenForModel(data_, "vekora61k").ok())
            return "cannot open";
        std::string out = "setting " + std::to_string(ReadProfileSetting(DeviceModel::K61)) + "\n";
        for (int p = 1; p <= 5; ++p) {
            std::vector<KeyAssignment> rows;
            db.LoadKeyAssignments(p, rows);
            for (const auto& r : rows)
                out += "key " + std::to_string(r.profile) + " " + std::to_string(r.key_code) + " " +
                       std::to_string(r.macro_value) + "\n";
        }
        std::vector<UserLight> lights;
        db.LoadUserLights(lights);
        for (const auto& l : lights) {
            std::vector<KeyColour> colours;
            db.LoadKeyColours(l.light_id, colours);
            out +=
                "light " + std::to_string(l.light_id) + " " + std::to_string(colours.size()) + "\n";
        }
        return out;
    }

    fs::path WriteFile(const std::string& name, const std::string& bytes) {
        const fs::path path = env_.root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    testing::ScopedEnvironment env_;
    fs::path data_;
    // The importers work for a connected 61-key keyboard showing profile B.
    static constexpr DeviceModel kModel = DeviceModel::K61;
    static constexpr int kProfile = 2;
    testing::ScriptedChooser chooser_;
    testing::TextTable text_;
    std::unique_ptr<ConfigDatabase> db_;
    std::unique_ptr<UserLightList> list_;
    std::unique_ptr<ProfileTransfer> profiles_;
    std::unique_ptr<LightTransfer> lights_;
};

TEST_F(ImportSafety, AProfileImportOnAFullDiskStoresNothingAndKeepsTheProfile) {
    testing::SmallDisk disk(data_, 4 * 1024 * 1024);
    testing::FaultyDisk seam;
    Open();
    const fs::path file = WriteFile("p.xml", ProfileFileText(3, 1000));
    const std::string before = Snapshot();
    if (disk.mounted())
        disk.Fill();
    else
        seam.SetFull(true);

    const ProfileImportResult result = profiles_->ImportFile(file);
    EXPECT_EQ(result.status, TransferStatus::NotStored);
    EXPECT_NE(result.reason.find("full"), std::string::npos) << result.reason;
    EXPECT_EQ(result.itemsStored, 0);
    EXPECT_FALSE(result.profile.has_value());
    seam.SetFull(false);
    disk.Free();
    EXPECT_EQ(Snapshot(), before);

    // With room again the same file imports whole.
    const ProfileImportResult again = profiles_->ImportFile(file);
    EXPECT_EQ(again.status, TransferStatus::Ok) << again.reason;
    EXPECT_EQ(again.itemsStored, 1000);
    EXPECT_EQ(again.profile, 3);
    EXPECT_EQ(ReadProfileSetting(DeviceModel::K61), 3);
}

TEST_F(ImportSafety, ALightImportOnAFullDiskAddsNoLight) {
    testing::SmallDisk disk(data_, 4 * 1024 * 1024);
    testing::FaultyDisk seam;
    Open();
    const fs::path file = WriteFile("l.xml", LightFileText(500));
    const std::string before = Snapshot();
    const size_t listed = list_->Items().size();
    if (disk.mounted())
        disk.Fill();
    else
        seam.SetFull(true);

    const TransferResult<int> result = lights_->ImportFile(file);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.status(), TransferStatus::NotStored);
    EXPECT_NE(result.reason().find("full"), std::string::npos) << result.reason();
    EXPECT_EQ(list_->Items().size(), listed);
    seam.SetFull(false);
    disk.Free();
    EXPECT_EQ(Snapshot(), before);
}

// Runs an import in a child process with its own connection, which the seam kills right
// before its `killAt`th write (0: never). Returns the number of writes the import made when
// it was not killed, -1 when it was killed, -2 when the child failed otherwise.
int ImportInChild(const fs::path& data, const fs::path& file, bool light, int killAt) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -2;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        testing::FaultyDisk seam;
        ConfigDatabase db;
        if (!db.OpenForModel(data, "vekora61k").ok())
            _exit(3);
        testing::ScriptedChooser chooser;
        testing::TextTable text;
        UserLightList list{text.Lookup()};
        seam.KillAtWrite(killAt);
        bool ok = false;
        if (light) {
            LightTransfer transfer{db, chooser, list, text.Lookup()};
            ok = transfer.ImportFile(file).ok();
        } else {
            ProfileTransfer transfer{DeviceModel::K61, 2, db, chooser, text.Lookup()};
            ok = transfer.ImportFile(file).status == TransferStatus::Ok;
        }
        const int writes = seam.writes();
        if (write(pipeFds[1], &writes, sizeof writes) != sizeof writes)
            _exit(4);
        _exit(ok ? 0 : 5);
    }
    close(pipeFds[1]);
    int writes = -2;
    const bool got = read(pipeFds[0], &writes, sizeof writes) == sizeof writes;
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return -1;
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -2;
    return writes;
}

struct KilledCase {
    const char* name;
    bool light;
};

class KilledImport : public ImportSafety, public ::testing::WithParamInterface<KilledCase> {};

// The process dies at points spread over the import's writes, the last one included (the
// commit's final write): every time, the store and the profile setting are as before.
TEST_P(KilledImport, LeavesNothingBehindWhereverItStops) {
    const bool light = GetParam().light;
    const fs::path file =
        WriteFile("f.xml", light ? LightFileText(5000) : ProfileFileText(3, 5000));
    Open();
    Close();
    const std::string before = Snapshot();

    // A rehearsal on a copy counts the writes of a complete import.
    const fs::path rehearsal = env_.root() / "rehearsal";
    fs::copy(data_, rehearsal, fs::copy_options::recursive);
    const int writes = ImportInChild(rehearsal, file, light, 0);
    ASSERT_GT(writes, 2);
    WriteProfileSetting(DeviceModel::K61, 2);  // the rehearsal changed it

    for (int killAt : {1, writes / 3, 2 * writes / 3, writes}) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(writes));
        ASSERT_EQ(ImportInChild(data_, file, light, killAt), -1);
        EXPECT_EQ(Snapshot(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Imports, KilledImport,
                         ::testing::Values(KilledCase{"Profile", false}, KilledCase{"Light", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A real `kill -9` at moments spread over a large import (the early ones land while it
// runs, the late ones after it finished): afterwards the store holds all of it or none of
// it, and the profile setting changed only if all of it was stored. Which of the outcomes a
// moment gives depends on the machine; none other may appear.
TEST_F(ImportSafety, ASigkillAtAnyMomentLeavesAllOrNothing) {
    const fs::path file = WriteFile("big.xml", ProfileFileText(3, 33000));
    Open();
    const std::string before = Snapshot();
    ASSERT_EQ(profiles_->ImportFile(file).status, TransferStatus::Ok);
    const std::string after = Snapshot();
    Close();

    for (int delayMs : {0, 30, 120, 300, 600, 3000}) {
        SCOPED_TRACE("killed after " + std::to_string(delayMs) + " ms");
        // Back to the state before the import.
        fs::remove_all(data_);
        fs::create_directories(data_);
        Open();
        Close();
        WriteProfileSetting(DeviceModel::K61, 2);
        ASSERT_EQ(Snapshot(), before);

        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            ConfigDatabase db;
            if (!db.OpenForModel(data_, "vekora61k").ok())
                _exit(3);
            testing::ScriptedChooser chooser;
            testing::TextTable text;
            ProfileTransfer transfer{DeviceModel::K61, 2, db, chooser, text.Lookup()};
            if (write(ready[1], "r", 1) != 1)
                _exit(4);
            _exit(transfer.ImportFile(file).status == TransferStatus::Ok ? 0 : 5);
        }
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        close(ready[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string now = Snapshot();
        std::string storedButOldSetting = after;
        storedButOldSetting.replace(0, after.find('\n'), "setting 2");
        EXPECT_TRUE(now == before || now == after || now == storedButOldSetting) << now;
    }
}

TEST_F(ImportSafety, FilesOverTheSizeLimitAreTooLargeNotMalformed) {
    Open();
    std::string big = ProfileFileText(1, 1);
    big.insert(big.find("<profile>"), std::string(5 * 1024 * 1024, ' '));
    const fs::path file = WriteFile("huge.xml", big);
    const std::string before = Snapshot();

    const ProfileImportResult profile = profiles_->ImportFile(file);
    EXPECT_EQ(profile.status, TransferStatus::TooLarge);
    EXPECT_NE(profile.reason.find("too large"), std::string::npos) << profile.reason;
    EXPECT_FALSE(profile.loaded);
    const TransferResult<int> light = lights_->ImportFile(file);
    EXPECT_EQ(light.status(), TransferStatus::TooLarge);
    EXPECT_NE(light.reason().find("too large"), std::string::npos) << light.reason();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ImportSafety, KeyCodesOutsideTheVocabularyAreSkipped) {
    Open();
    const fs::path file =
        WriteFile("odd.xml",
                  "<profile><profileinfo profile=\"1\"><keyitems>"
                  "<item profile=\"1\" key_value=\"5\" macro_type=\"604\" macro_value=\"6\"/>"
                  "<item profile=\"1\" key_value=\"9999\" macro_type=\"604\" macro_value=\"6\"/>"
                  "<item profile=\"1\" key_value=\"250\" macro_type=\"604\" macro_value=\"6\"/>"
                  "<item profile=\"1\" key_value=\"102\" macro_type=\"604\" macro_value=\"6\"/>"
                  "<item profile=\"1\" key_value=\"-4\" macro_type=\"604\" macro_value=\"6\"/>"
                  "</keyitems></profileinfo></profile>");
    const ProfileImportResult result = profiles_->ImportFile(file);
    EXPECT_EQ(result.status, TransferStatus::Ok) << result.reason;
    EXPECT_EQ(result.itemsStored, 1);
    EXPECT_EQ(result.itemsSkipped, 4);
    std::vector<KeyAssignment> rows;
    db_->LoadKeyAssignments(1, rows);
    std::vector<int> codes;
    for (const auto& r : rows)
        codes.push_back(r.key_code);
    EXPECT_EQ(codes, (std::vector<int>{4, 5}));
}

TEST_F(ImportSafety, AFifoChosenForImportNeverBlocks) {
    const fs::path fifo = env_.root() / "pipe.xml";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(5);
        _exit(ReadImportFile(fifo).status == TransferStatus::Missing ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A dangling link planted under the name the export will take must not send the file
// outside the chosen folder.
TEST_F(ImportSafety, AProfileExportNeverWritesThroughAPlantedLink) {
    Open();
    const fs::path folder = env_.root() / "exports";
    fs::create_directories(folder);
    const fs::path outside = env_.root() / "outside.xml";
    chooser_.folder = folder;
    ProfileTransfer transfer{kModel, kProfile, *db_, chooser_, text_.Lookup(), [] { return 700u; }};
    fs::create_symlink(outside, folder / "Profile B-700.xml");

    const TransferResult<fs::path> written = transfer.Export();
    ASSERT_TRUE(written.ok()) << written.reason();
    EXPECT_EQ(*written, folder / "Profile B-701.xml");
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(*written)));
}

}  // namespace
}  // namespace vekora
