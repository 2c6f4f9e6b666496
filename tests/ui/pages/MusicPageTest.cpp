// The music page over a real application core: the preset list, its numbering and its
// refusals, and what the selected preset makes of the visualizer. The page's intents run on the
// test's thread in the order they were posted, as the core's thread would run them.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "UiFixture.h"
#include "app/features/music/Visualizer.h"
#include "app/platform/audio/SampleSource.h"
#include "app/ui/pages/MusicPage.h"
#include "vkui/controls/MComboBox.h"
#include "vkui/controls/MSlider.h"
#include "vkui/controls/MusicListBox.h"
#include "vkui/controls/VekoraKeyboardCtrl.h"
#include "vkui/platform/Platform.h"

namespace vekora::testing {
namespace {

using namespace VKUI;

// A sample source that opens nothing, lists one device name and drains no packets. The page's
// audio side therefore never gets any samples in these tests.
class Silence : public SampleSource {
public:
    void Open() override {}
    std::vector<std::string> DeviceNames() const override { return {"Default Loopback Device"}; }
    bool Restart(int) override { return true; }
    void Drain(PacketSink&) override {}
};

// The main window's stand-in: a dialog hosting the page, with a queue of intents.
class Host : public VKUI::test::TestDialog, public PageHost {
public:
    VKUI::MDialog& Dialog() override { return *this; }
    VKUI::VekoraKeyboardCtrl& KeyboardView() override {
        // The cast has no check. It relies on SetUp having created control 49 as a
        // VekoraKeyboardCtrl.
        return *static_cast<VKUI::VekoraKeyboardCtrl*>(GetControl(49));
    }
    const WindowState& State() const override { return state; }
    // Intents are only queued here. Run later executes them in the order they were posted.
    void Post(Intent intent) override { intents.push_back(std::move(intent)); }
    void PostChange(Change change, AfterChange after) override {
        // The change and its follow-up run inside one queued intent. The follow-up runs only if it
        // is non-empty, and it gets the change's outcome before the next intent starts.
        intents.push_back([change = std::move(change), after = std::move(after)](AppCore& core) {
            const Outcome outcome = change(core);
            if (after)
                after(outcome);
        });
    }
    // The test thread stands in for the UI thread, so the task runs at once.
    void ToUi(std::function<void()> task) override { task(); }
    void ShowInfo(const std::wstring& text) override { infos.push_back(text); }
    // Errors and infos go into one list, so tests check only the text.
    void ShowError(const std::wstring& text) override { infos.push_back(text); }

    WindowState state;
    std::deque<Intent> intents;
    std::vector<std::wstring> infos;
};

class MusicPageTest : public VKUI::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(host.CreateAt(1160, 720));
        // Control 49 must exist before anything calls KeyboardView, which casts it without a
        // check.
        host.CreateControl(L"VekoraKeyboardCtrl", 49, CRect(), L"", 1, 1);
        page = std::make_unique<MusicPage>(host, [] { return std::make_unique<Silence>(); });
        page->Create();
        // The core is given the page. TearDown resets the core before the page, the reverse of
        // this order.
        core =
            std::make_unique<AppCore>(*page, TestCoreOptions(home, clock, binding, settings, link));
    }
    void TearDown() override {
        core.reset();
        page.reset();
        UiTest::TearDown();
    }
    // The model is set in both the window state and the core state and marked connected. Run then
    // carries out whatever the layout posted.
    void UseModel(DeviceModel model) {
        host.state.model = model;
        AppState& state = AppCoreTestApi::State(*core);
        state.model = model;
        state.connected = true;
        AppCoreTestApi::LayOut(*core);
        Run();
    }
    // Runs the posted intents, and those they post, in order.
    void Run() {
        while (!host.intents.empty()) {
            // Each intent is taken off the queue before it runs. Intents it posts are appended and
            // run in the same loop.
            auto intent = std::move(host.intents.front());
            host.intents.pop_front();
            intent(*core);
        }
    }
    MusicListBox& List() { return *dynamic_cast<MusicListBox*>(host.GetControl(101)); }
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> out;
        for (int i = 0; i < List().GetItemCount(); ++i)
            out.push_back(List().GetItemText(i).c_str());
        return out;
    }
    void AddFromMenu() {
        // A preset-menu message with 2 and 100 adds a preset. The assertion requires that the page
        // handled it.
        ASSERT_TRUE(page->OnPrivateMessage(MusicPage::kPresetMenuMessage, 2, 100));
        Run();
    }
    void PressRow(int row, long button) {
        // Code 1 on list 101 presses a row with the given button. These tests use button 100 to
        // delete that row.
        ASSERT_TRUE(page->OnControl(101, 1, static_cast<unsigned>(row), button));
        Run();
    }

    TemporaryHome home;
    FakeClock clock;
    // Members are built in the order they are declared. The clock and home therefore exist before
    // the backend and binding that take them.
    FakeHidBackend backend{&clock};
    ScopedHidBackend backendScope{backend};
    RecordingLink link;
    MemoryProfileSettings settings;
    DeviceLibraryBinding binding{home.NoLibrary(), clock};
    Host host;
    std::unique_ptr<MusicPage> page;
    std::unique_ptr<AppCore> core;
};

TEST_F(MusicPageTest, AModelWithoutPresetsGetsLightOneSelectedAndApplied) {
    UseModel(DeviceModel::K61);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Light 1"});
    EXPECT_EQ(List().GetCurSel(), 0);
    Visualizer& v = page->TheVisualizer();
    // With no stored presets, the page creates "Light 1" and applies it. That gives foreground 9,
    // amplitude 60, background 0 and brightness 100, and the database gets a selected id above 0.
    EXPECT_EQ(v.ForegroundPattern(), 9);
    EXPECT_EQ(v.Amplitude(), 60);
    EXPECT_EQ(v.BackgroundPattern(), 0);
    EXPECT_EQ(v.BackgroundBrightness(), 100);
    EXPECT_GT(static_cast<int>(core->Database().GetSelectedMusicLayer()), 0);
}

TEST_F(MusicPageTest, NewPresetsAreNumberedByTheEntriesPlusOneAlsoAfterDeletions) {
    UseModel(DeviceModel::K61);
    AddFromMenu();
    AddFromMenu();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Light 1", L"Light 2", L"Light 3"}));
    // The added preset is the selected one.
    EXPECT_EQ(List().GetCurSel(), 2);

    // Deleting row 1 of three selects the row above. The database's selected layer follows that
    // row's item data.
    PressRow(1, 100);  // delete "Light 2": the entry above takes over
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Light 1", L"Light 3"}));
    EXPECT_EQ(List().GetCurSel(), 0);
    EXPECT_EQ(static_cast<int>(core->Database().GetSelectedMusicLayer()),
              static_cast<int>(List().GetItemData(0)));

    // The number is the entry count plus one. With two entries left, the new preset is named
    // "Light 3" again, next to the existing one.
    AddFromMenu();  // two entries: the next is number 3 again
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Light 1", L"Light 3", L"Light 3"}));

    PressRow(0, 100);  // deleting the first selects the one that follows it
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Light 3", L"Light 3"}));
    EXPECT_EQ(List().GetCurSel(), 0);
}

TEST_F(MusicPageTest, TheLastPresetIsKeptAndAnEmptyNameKeepsTheStoredOne) {
    UseModel(DeviceModel::K61);
    // The only preset is not deleted. Instead exactly one message explains the refusal.
    PressRow(0, 100);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Light 1"});
    ASSERT_EQ(host.infos.size(), 1u);
    EXPECT_EQ(host.infos[0], L"Need to keep a light effect");

    List().ModifyItemString(0, L"");
    // Code 29 commits the edited name. An empty name leaves the stored "Light 1", while "Party" is
    // saved to the database.
    ASSERT_TRUE(page->OnControl(101, 29, 0, 0));
    Run();
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Light 1"});

    List().ModifyItemString(0, L"Party");
    ASSERT_TRUE(page->OnControl(101, 29, 0, 0));
    Run();
    std::vector<MusicLayer> stored;
    core->Database().LoadMusicLayers(stored);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, L"Party");
}

TEST_F(MusicPageTest, AControlChangeDrivesTheVisualizerAndIsStoredInTheSelectedPreset) {
    UseModel(DeviceModel::K61);
    auto* background = dynamic_cast<MComboBox*>(host.GetControl(91));
    auto* amplification = dynamic_cast<MSlider*>(host.GetControl(94));
    ASSERT_TRUE(background && amplification);
    background->SelectData(13);  // "Rainbow"
    // Each control change is reported with code 2, and Run applies it. The visualizer and the
    // selected preset then both hold background 13 and amplitude 250.
    page->OnControl(91, 2, 0, 0);
    amplification->SetProgress(250);
    page->OnControl(94, 2, 0, 0);
    Run();
    EXPECT_EQ(page->TheVisualizer().BackgroundPattern(), 13);
    EXPECT_EQ(page->TheVisualizer().Amplitude(), 250);
    MusicLayer stored;
    ASSERT_TRUE(core->Database().GetMusicLayer(static_cast<int>(List().GetItemData(0)), stored));
    EXPECT_EQ(stored.backmode, 13);
    EXPECT_EQ(stored.fore_amplitude, 250);
    // The controls still show the change after the core's answer.
    EXPECT_EQ(background->GetCurData(), 13);
    EXPECT_EQ(amplification->GetProgress(), 250);
}

TEST_F(MusicPageTest, SingleColourModelsAlwaysShowCyanOverUnlitKeys) {
    UseModel(DeviceModel::K61SE);
    auto* foreground = dynamic_cast<MComboBox*>(host.GetControl(97));
    ASSERT_NE(foreground, nullptr);
    EXPECT_EQ(std::wstring(foreground->GetItemText(0).c_str()), L"Cyan");
    // The K61SE's foreground list starts with "Cyan". The visualizer shows pattern 6 over
    // background 0, and choosing pattern 13 does not change what it shows.
    EXPECT_EQ(page->TheVisualizer().ForegroundPattern(), 6);
    EXPECT_EQ(page->TheVisualizer().BackgroundPattern(), 0);
    // Choosing a pattern stores it, but the keyboard keeps showing cyan.
    foreground->SelectData(13);
    page->OnControl(97, 2, 0, 0);
    Run();
    EXPECT_EQ(page->TheVisualizer().ForegroundPattern(), 6);
}

}  // namespace
}  // namespace vekora::testing
