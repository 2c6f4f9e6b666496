// vekora-ctl when the store cannot take a change: a read-only data, db or settings folder, a
// full disk, a damaged database. Every command that writes exits 1, prints the reason on
// stderr and never a success text, and leaves the database, the settings and the keyboard
// as they were.
//
// The folders are made read-only by a bind mount in a mount namespace of the child's own, the
// disk full by a small tmpfs (tests/support/PrivateMounts.h); without mount permission
// (VEKORA_TEST_NO_MOUNTS=1 forces it) the tool runs as "nobody" below folders without write
// permission, and with a file-size limit in place of the full disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "CtlRunner.h"
#include "PrivateMounts.h"
#include "SimProcess.h"

namespace vekora {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::CtlResult;
using testing::CtlRunner;
using testing::SimProcess;

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Condition { ReadOnlyData, ReadOnlyDb, ReadOnlySettings, FullDisk, Damaged };

std::string ConditionName(Condition c) {
    switch (c) {
        case Condition::ReadOnlyData:
            return "ReadOnlyDataFolder";
        case Condition::ReadOnlyDb:
            return "ReadOnlyDbFolder";
        case Condition::ReadOnlySettings:
            return "ReadOnlySettingsFolder";
        case Condition::FullDisk:
            return "FullDisk";
        case Condition::Damaged:
            return "DamagedDatabase";
    }
    return "?";
}

struct WriteCommand {
    std::string name;
    std::vector<std::string> args;  // "{profile}" and "{light}" stand for the files made first
};

class CtlStoreFailure : public ::testing::TestWithParam<std::tuple<Condition, WriteCommand>> {
protected:
    CtlStoreFailure() : sim_({1}) {
        ctl_.SetEnv("VEKORA_HID_SIM", SimProcess::SocketPath().string());
        // The tool may run as "nobody" (see the top); it must still reach the keyboard.
        ::chmod(SimProcess::SocketPath().c_str(), 0777);
    }

    fs::path Data() const { return ctl_.Home() / "data"; }
    fs::path DbFolder() const { return Data() / "Vekora Files" / "db"; }
    fs::path Database() const { return DbFolder() / "vekora61k_datav1.db"; }
    fs::path SettingsFolder() const { return ctl_.Home() / "config" / "Vekora Control Hub"; }

    // Something of each kind to change, and the files to import.
    void Prepare() {
        ASSERT_EQ(ctl_.Run({"key", "Q", "media:play-pause"}).status, 0);
        ASSERT_EQ(ctl_.Run({"macro", "add", "M", "down:a", "up:a"}).status, 0);
        const auto profile = ctl_.Run({"export-profile", ctl_.Home().string()});
        ASSERT_EQ(profile.status, 0) << profile.err;
        profileFile_ = profile.out.substr(0, profile.out.size() - 1);
        const auto light = ctl_.Run({"export-light", "1", ctl_.Home().string()});
        ASSERT_EQ(light.status, 0) << light.err;
        lightFile_ = light.out.substr(0, light.out.size() - 1);
    }

    std::vector<std::string> Args(const std::vector<std::string>& pattern) const {
        std::vector<std::string> args;
        for (const std::string& a : pattern) {
            args.push_back(a == "{profile}" ? profileFile_ : a == "{light}" ? lightFile_ : a);
        }
        return args;
    }

    // Runs the tool in a child that finds `folder` read-only.
    CtlResult RunReadOnly(const fs::path& folder, const std::vector<std::string>& args) {
        const std::string answer =
            testing::RunWithReadOnlyFolder(ctl_.Home(), folder, [this, &args] {
                const CtlResult r = ctl_.Run(args);
                // Handed to the parent as the body's "message": status, stdout, stderr.
                return std::to_string(r.status) + '\x1f' + r.out + '\x1f' + r.err;
            });
        CtlResult r;
        const size_t first = answer.find('\x1f');
        const size_t second = answer.find('\x1f', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            r.err = answer;  // why the child could not run it
            return r;
        }
        r.status = std::stoi(answer.substr(0, first));
        r.out = answer.substr(first + 1, second - first - 1);
        r.err = answer.substr(second + 1);
        return r;
    }

    SimProcess sim_;
    CtlRunner ctl_;
    std::string profileFile_;
    std::string lightFile_;
};

TEST_P(CtlStoreFailure, ExitsOneWithTheReasonAndChangesNothing) {
    const auto& [condition, command] = GetParam();
    std::unique_ptr<testing::SmallDisk> disk;
    if (condition == Condition::FullDisk) {
        disk = std::make_unique<testing::SmallDisk>(Data(), 512 * 1024);
    }
    Prepare();
    if (HasFatalFailure()) {
        return;
    }
    if (condition == Condition::Damaged) {
        // The first page intact, later ones overwritten: only a check of every page sees it.
        std::fstream file(Database(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(3 * 4096);
        const std::string garbage(4 * 4096, '\xff');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    const std::string database = FileBytes(Database());
    const std::string settings = FileBytes(SettingsFolder() / "settings.ini");
    const std::string keyboard = sim_.Ctl("state 0");
    ASSERT_EQ(keyboard.rfind("ok ", 0), 0u) << keyboard;

    const std::vector<std::string> args = Args(command.args);
    CtlResult r;
    switch (condition) {
        case Condition::ReadOnlyData:
            r = RunReadOnly(Data(), args);
            break;
        case Condition::ReadOnlyDb:
            r = RunReadOnly(DbFolder(), args);
            break;
        case Condition::ReadOnlySettings:
            r = RunReadOnly(SettingsFolder(), args);
            break;
        case Condition::FullDisk:
            if (disk->mounted()) {
                disk->Fill();
            } else {
                ctl_.LimitFileSize(0);
            }
            r = ctl_.Run(args);
            ctl_.LimitFileSize(std::nullopt);
            break;
        case Condition::Damaged:
            r = ctl_.Run(args);
            break;
    }

    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_FALSE(Contains(r.out, "Successful")) << r.out;
    EXPECT_FALSE(Contains(r.out, "Saved, but")) << r.out;
    if (condition == Condition::Damaged) {
        EXPECT_TRUE(Contains(r.err, "is damaged or not a database")) << r.err;
        EXPECT_TRUE(Contains(r.err, "data_bak.db")) << r.err;
    } else {
        EXPECT_TRUE(Contains(r.out, "The change was not saved!")) << r.out;
        // The reason names the file that could not be written.
        const std::string file =
            condition == Condition::ReadOnlySettings ? "settings" : "vekora61k_datav1.db";
        EXPECT_TRUE(Contains(r.err, "vekora-ctl: not saved: ")) << r.err;
        EXPECT_TRUE(Contains(r.err, file)) << r.err;
    }
    EXPECT_EQ(FileBytes(Database()), database);
    EXPECT_EQ(FileBytes(SettingsFolder() / "settings.ini"), settings);
    EXPECT_EQ(sim_.Ctl("state 0"), keyboard);
}

const std::vector<WriteCommand> kDatabaseCommands = {
    {"Key", {"key", "A", "key:c"}},
    {"KeyMacro", {"key", "B", "macro:1"}},
    {"Light", {"light", "3"}},
    {"Lock", {"lock", "win", "on"}},
    {"MacroAdd", {"macro", "add", "N", "down:b", "up:b"}},
    {"MacroDelete", {"macro", "delete", "1"}},
    {"UserLightAdd", {"userlight", "add", "Sunset"}},
    {"UserLightPaint", {"userlight", "paint", "1", "A=red"}},
    {"UserLightSaveSlot", {"userlight", "save-slot", "1", "1"}},
    {"ImportProfile", {"import-profile", "{profile}"}},
    {"ImportLight", {"import-light", "{light}"}},
    {"ResetCurrent", {"reset", "current"}},
    {"ResetAll", {"reset", "all", "--yes"}},
};

const std::vector<WriteCommand> kSettingsCommands = {
    {"Profile", {"profile", "2"}},
    {"Language", {"language", "zh"}},
    {"Model", {"model", "1"}},
    {"UserLightSlot", {"userlight", "save-slot", "1", "3"}},
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Condition, WriteCommand>>& info) {
    return ConditionName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(
    Database, CtlStoreFailure,
    ::testing::Combine(::testing::Values(Condition::ReadOnlyData, Condition::ReadOnlyDb,
                                         Condition::FullDisk, Condition::Damaged),
                       ::testing::ValuesIn(kDatabaseCommands)),
    CaseName);

INSTANTIATE_TEST_SUITE_P(Settings, CtlStoreFailure,
                         ::testing::Combine(::testing::Values(Condition::ReadOnlySettings),
                                            ::testing::ValuesIn(kSettingsCommands)),
                         CaseName);

}  // namespace
}  // namespace vekora
