// A change the store does not take: every operation of the core says so (NotStored, the store's
// reason, the not-saved text and never a success text), sends nothing to the keyboard, and
// leaves the database file as it was. The disk is made full under SQLite (FaultyDisk); the
// settings file's writes fail through the in-memory profile settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "CoreFixture.h"
#include "FaultyDisk.h"
#include "app/features/keys/KeyAssignments.h"
#include "app/features/text/LocalText.h"
#include "app/store/ConfigKeys.h"
#include "app/store/Settings.h"

namespace vekora {
namespace {

using testing::CoreFixture;
using testing::FaultyDisk;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A profile file with one assignment (Q: play/pause) and a light file with one colour.
constexpr const char* kProfileFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<profile>\n"
    "<profileinfo name=\"Profile B\" profile=\"2\">\n<keyitems>\n"
    "<item profile=\"2\" key_value=\"20\" macro_type=\"601\" macro_value=\"630\" "
    "macro_2value=\"0\" macro_3value=\"0\" macro_desc=\"Play\"/>\n"
    "</keyitems>\n</profileinfo>\n</profile>\n";
constexpr const char* kLightFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<profile>\n<profileinfo name=\"Dawn\"/>\n"
    "<leditems>\n<item profile=\"1\" key_value=\"4\" key_rgb=\"255\"/>\n</leditems>\n"
    "</profile>\n";

class NotStored : public CoreFixture {
public:
    void WriteFile(const std::filesystem::path& path, const char* text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path DatabaseFile() {
        return ConfigDatabase::DatabaseFile(home.DataFolder(), DatabaseStem(DeviceModel::K61));
    }
    // The operation ran against a store that refused it.
    void ExpectNotStored(const Outcome& outcome) {
        EXPECT_EQ(outcome.status, OutcomeStatus::NotStored);
        EXPECT_FALSE(outcome.sent);
        EXPECT_EQ(outcome.textId, kNotSavedTextId);
        EXPECT_FALSE(outcome.reason.empty());
        EXPECT_NE(std::find(view.messages.begin(), view.messages.end(), kNotSavedTextId),
                  view.messages.end());
        for (int success : {kSetSuccessfulTextId, kSavedNotSentTextId, kResetSuccessfulTextId}) {
            EXPECT_EQ(std::find(view.messages.begin(), view.messages.end(), success),
                      view.messages.end())
                << "text " << success << " was shown";
        }
        EXPECT_TRUE(link.trace.empty()) << "sent " << link.trace.size() << " reports, first "
                                        << (link.trace.empty() ? "" : link.trace.front());
    }

    FaultyDisk disk;
};

struct DatabaseCase {
    std::string name;
    std::function<Outcome(NotStored&, AppCore&)> run;
};

class NotStoredInTheDatabase : public NotStored,
                               public ::testing::WithParamInterface<DatabaseCase> {};

TEST_P(NotStoredInTheDatabase, SaysSoSendsNothingAndChangesNothing) {
    UseModel(DeviceModel::K61);
    // Something of every kind to change or delete.
    ASSERT_TRUE(core->AssignKey(4, MakeDisabledAssignment()).done());
    MacroDraft macro{0, L"Kept", L"1", L"0", {}};
    ASSERT_TRUE(core->SaveMacro(macro).done());
    ASSERT_TRUE(core->AddUserLight(L"Second").done());
    link.trace.clear();
    view = testing::RecordingView{};
    const std::string before = FileBytes(DatabaseFile());
    const auto labels = core->Keyboard().Labels();
    const int lightMode = State().lightMode;

    disk.SetFull(true);
    const Outcome outcome = GetParam().run(*this, *core);
    disk.SetFull(false);

    ExpectNotStored(outcome);
    EXPECT_EQ(FileBytes(DatabaseFile()), before);
    EXPECT_EQ(core->Keyboard().Labels(), labels);
    EXPECT_EQ(State().lightMode, lightMode);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, NotStoredInTheDatabase,
    ::testing::Values(
        DatabaseCase{"AssignKey",
                     [](NotStored&, AppCore& c) { return c.AssignKey(5, MakeFnAssignment()); }},
        DatabaseCase{"AssignDefaultToAnAssignedKey",
                     [](NotStored&, AppCore& c) { return c.AssignKey(4, MakeDefaultAssignment()); }},
        DatabaseCase{"AssignMacro", [](NotStored&, AppCore& c) { return c.AssignMacro(6, 1); }},
        DatabaseCase{"ChooseEffect", [](NotStored&, AppCore& c) { return c.ChooseEffect(3); }},
        DatabaseCase{"SetLock",
                     [](NotStored&, AppCore& c) { return c.SetLock(LockKind::AltTab, true); }},
        DatabaseCase{"SaveNewMacro",
                     [](NotStored&, AppCore& c) {
                         MacroDraft draft{0, L"New", L"2", L"0", {}};
                         return c.SaveMacro(draft);
                     }},
        DatabaseCase{"SaveChangedMacro",
                     [](NotStored&, AppCore& c) {
                         MacroDraft draft{1, L"Renamed", L"3", L"0", {}};
                         return c.SaveMacro(draft);
                     }},
        DatabaseCase{"DeleteMacro", [](NotStored&, AppCore& c) { return c.DeleteMacro(1); }},
        DatabaseCase{"AddUserLight", [](NotStored&, AppCore& c) { return c.AddUserLight(); }},
        DatabaseCase{"RenameUserLight",
                     [](NotStored&, AppCore& c) { return c.RenameUserLight(0, L"Other"); }},
        DatabaseCase{"DeleteUserLight",
                     [](NotStored&, AppCore& c) { return c.DeleteUserLight(0); }},
        DatabaseCase{"ColourKeys",
                     [](NotStored&, AppCore& c) {
                         return c.ColourKeys({KeyLight{4, 0x0000FF}, KeyLight{5, 0x00FF00}});
                     }},
        DatabaseCase{"ShowUserLightOnKeyboard",
                     [](NotStored&, AppCore& c) { return c.ShowUserLightOnKeyboard(); }},
        DatabaseCase{"SaveUserLightToSlot",
                     [](NotStored&, AppCore& c) { return c.SaveUserLightToSlot(2); }},
        DatabaseCase{"ResetCurrentProfile",
                     [](NotStored&, AppCore& c) { return c.ResetCurrentProfile(); }},
        DatabaseCase{"ResetAllProfiles",
                     [](NotStored&, AppCore& c) { return c.ResetAllProfiles(); }},
        DatabaseCase{"ImportProfile",
                     [](NotStored& t, AppCore& c) {
                         const auto file = t.home.Root() / "profile.xml";
                         t.WriteFile(file, kProfileFile);
                         return c.ImportProfile(file).outcome;
                     }},
        DatabaseCase{"ImportUserLight",
                     [](NotStored& t, AppCore& c) {
                         const auto file = t.home.Root() / "light.xml";
                         t.WriteFile(file, kLightFile);
                         const TransferResult<int> id = c.ImportUserLight(file);
                         EXPECT_EQ(id.status(), TransferStatus::NotStored);
                         return id.ok() ? Outcome{} : Outcome::NotStored(id.reason(),
                                                                         kNotSavedTextId);
                     }},
        DatabaseCase{"AddMusicPreset",
                     [](NotStored&, AppCore& c) { return c.AddMusicPreset(L"Loud"); }}),
    [](const auto& info) { return info.param.name; });

// A profile switch the settings cannot keep is not made: the keyboard stays in the profile the
// next start would read back.
TEST_F(NotStored, AProfileTheSettingsCannotKeepIsNotSelected) {
    UseModel(DeviceModel::K61, 2);
    settings.failure = StoreResult::Failure(StoreError::ReadOnly, "settings.ini is read-only");
    const Outcome outcome = core->SelectProfile(3);
    ExpectNotStored(outcome);
    EXPECT_EQ(outcome.reason, "settings.ini is read-only");
    EXPECT_EQ(State().profile, 2);
    EXPECT_EQ(view.profile, 2);
    EXPECT_EQ(settings.values[DeviceModel::K61], 2);
}

TEST_F(NotStored, ASlotTheSettingsCannotKeepStaysUnchosen) {
    UseModel(DeviceModel::K61);
    settings.failure = StoreResult::Failure(StoreError::ReadOnly, "settings.ini is read-only");
    ExpectNotStored(core->SaveUserLightToSlot(4));
    EXPECT_EQ(State().customSlot, 1);
    EXPECT_EQ(core->LightInSlot(4), 0);
}

// Settings that cannot be written (here: a file where their folder belongs) keep the model and
// the language of the moment: a choice the next start would undo is not made.
TEST_F(NotStored, AModelOrLanguageTheSettingsCannotKeepIsNotChosen) {
    UseModel(DeviceModel::K61, 1, false);
    const auto folder = home.Root() / "config" / "Vekora Control Hub";
    std::filesystem::remove_all(folder);
    WriteFile(folder, "not a folder");
    const int language = CurrentLanguage();
    const int shown = State().language;

    const Outcome model = core->SelectModel(DeviceModel::K98Rgb);
    ExpectNotStored(model);
    EXPECT_TRUE(Contains(model.reason, "Vekora Control Hub")) << model.reason;
    EXPECT_EQ(State().model, DeviceModel::K61);
    EXPECT_FALSE(view.model.has_value());  // never laid out for another model

    view = testing::RecordingView{};
    const int other = language == kLanguageChinese ? kLanguageEnglish : kLanguageChinese;
    ExpectNotStored(core->SetLanguage(other));
    EXPECT_EQ(State().language, shown);
    EXPECT_EQ(CurrentLanguage(), language);
}

// The store is working again: the same operation goes through and is reported as done.
TEST_F(NotStored, AfterTheDiskHasRoomTheChangeGoesThrough) {
    UseModel(DeviceModel::K61);
    disk.SetFull(true);
    ASSERT_EQ(core->AssignKey(5, MakeFnAssignment()).status, OutcomeStatus::NotStored);
    disk.SetFull(false);
    link.trace.clear();
    view = testing::RecordingView{};
    const Outcome outcome = core->AssignKey(5, MakeFnAssignment());
    EXPECT_TRUE(outcome.done());
    EXPECT_TRUE(outcome.sent);
    EXPECT_TRUE(outcome.reason.empty());
    EXPECT_EQ(view.messages, (std::vector<int>{kSetSuccessfulTextId}));
    EXPECT_FALSE(link.trace.empty());
}

// A stored model code without a database of its own (or none the program knows) never stops
// the start: the core comes up as K61 with its database, and any model can be chosen.
class StoredModelCode : public CoreFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StoredModelCode, NeitherAttachNorAModelChoiceFails) {
    ASSERT_TRUE(WriteSettingInt(kDeviceTypeSetting, GetParam()).ok());
    core->Attach();
    EXPECT_EQ(State().model, DeviceModel::K61);
    EXPECT_TRUE(core->Database().opened());
    EXPECT_EQ(core->AssignKey(4, MakeFnAssignment()).status, OutcomeStatus::Done);
    ASSERT_TRUE(WriteSettingInt(kDeviceTypeSetting, GetParam()).ok());
    EXPECT_TRUE(core->SelectModel(DeviceModel::K61).done());
    EXPECT_TRUE(core->SelectModel(DeviceModel::K98Rgb).done());
    EXPECT_EQ(ReadSettingInt(kDeviceTypeSetting), ToCode(DeviceModel::K98Rgb));
}

INSTANTIATE_TEST_SUITE_P(Codes, StoredModelCode, ::testing::Values(2, 3, 100, 0, -1, 255));

}  // namespace
}  // namespace vekora
