// Another program's changes reach what the window shows: a second core on the same store
// changes settings, and the first one's reload tells its view only what differs; the store
// watcher notices the writes.
#include <gtest/gtest.h>

#include <fstream>

#include "CoreFixture.h"
#include "app/core/StoreWatcher.h"
#include "app/features/keys/KeyAssignments.h"
#include "app/store/Settings.h"

namespace vekora {
namespace {

using testing::CoreFixture;
using testing::RecordingView;

class Reload : public CoreFixture {
protected:
    // Builds a second core on the same store as the fixture's core, reporting to otherView, with
    // ownDiagnostics turned off.
    Reload() {
        CoreOptions options = Options();
        options.ownDiagnostics = false;
        other = std::make_unique<AppCore>(otherView, options);
    }
    // Puts the fixture's core on K61SE, gives the second core the same model, disconnected, and
    // lays it out; the view is cleared last so that notices from set-up are not counted.
    void SetUp() override {
        UseModel(DeviceModel::K61SE, 1);
        AppState& state = AppCoreTestApi::State(*other);
        state.model = DeviceModel::K61SE;
        state.connected = false;
        AppCoreTestApi::LayOut(*other);
        view = RecordingView{};
    }

    RecordingView otherView;
    std::unique_ptr<AppCore> other;
};

TEST_F(Reload, WithoutChangesNothingIsTold) {
    // A reload that finds no change in the store must neither tell the view anything nor send
    // anything over the link.
    core->ReloadFromStore();
    EXPECT_TRUE(view.log.empty());
    EXPECT_TRUE(link.trace.empty());
}

TEST_F(Reload, AnotherProgramsKeyListAndLockChangesAreShownNotSent) {
    other->AssignKey(4, MakeFnAssignment());
    other->AddUserLight(L"From the terminal");
    other->SetLock(LockKind::AltTab, true);
    // The trace is cleared after the other core's changes so that only what the reload sends is
    // checked, and that must be nothing.
    link.trace.clear();
    core->ReloadFromStore();
    EXPECT_EQ(view.labels[4], L"Fn");
    ASSERT_FALSE(view.userLights.empty());
    EXPECT_EQ(view.userLights.back().name, L"From the terminal");
    EXPECT_TRUE(view.locks.altTab);
    EXPECT_TRUE(link.trace.empty());
    // Once shown, a second reload has nothing to tell.
    view = RecordingView{};
    core->ReloadFromStore();
    EXPECT_TRUE(view.log.empty());
}

TEST_F(Reload, AProfileAndALanguageChosenElsewhereAreTakenOver) {
    ASSERT_TRUE(WriteProfileSetting(DeviceModel::K61SE, 3));
    ASSERT_TRUE(WriteSettingInt(kLanguageSetting, kLanguageChinese));
    core->ReloadFromStore();
    EXPECT_EQ(view.profile, 3);
    EXPECT_EQ(State().profile, 3);
    EXPECT_EQ(view.language, kLanguageChinese);
    // Puts the language back to English after the reload took over Chinese, so later tests start
    // from English.
    SetCurrentLanguage(kLanguageEnglish);
}

TEST(StoreWatcherTest, NoticesAFileWrittenIntoAWatchedFolder) {
    testing::TemporaryHome home;
    const auto folder = home.Root() / "config";
    StoreWatcher watcher({folder});
    ASSERT_GE(watcher.Fd(), 0);
    // TakeEvents is false before any write, true once after the write, and false again, so a call
    // takes the events it reports.
    EXPECT_FALSE(watcher.TakeEvents());
    std::ofstream(folder / "settings.ini") << "LCID=1033\n";
    EXPECT_TRUE(watcher.TakeEvents());
    EXPECT_FALSE(watcher.TakeEvents());
}

}  // namespace
}  // namespace vekora
