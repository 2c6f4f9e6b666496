// The popups of the key function menu and the macro editor: the chooser's sizes and what it
// posts, the key capture dialog from raw key events to the stored key combination, and the
// editor's fields, recording and save.
#include "KeyPageFixture.h"
#include "app/features/text/LocalText.h"
#include "app/ui/dialogs/MenuCustomKeyDlg.h"
#include "app/ui/dialogs/MenuMacroDlg.h"
#include "app/ui/dialogs/VekoraMacroDlg.h"
#include "vkui/controls/CCheckButton.h"
#include "vkui/controls/CRecordList.h"
#include "vkui/controls/MEdit.h"
#include "vkui/controls/NewButton.h"
#include "vkui/controls/VKListBox.h"
#include "vkui/controls/VekoraMenuWnd.h"

namespace vekora::testing {
namespace {

constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;

// Wraps one key event as a raw input record, a press unless released is set; the record's other
// fields keep their defaults, so the recording test sets time itself.
RawInputRecord KeyEvent(int virtualKey, bool released = false) {
    RawInputRecord r;
    r.event =
        ReadKeyboardEvent(virtualKey, released ? key_messages::kKeyUp : key_messages::kKeyDown);
    return r;
}

class KeyPopupTest : public KeyPageTest {
protected:
    // Each RawInputSession made during a test gets a FakeRawInputSource holding its callback
    // instead of a platform source; the tests then feed records through OnRawInput.
    void SetUp() override {
        KeyPageTest::SetUp();
        RawInputSession::SetFactory([](RawInputSource::Callback cb) {
            return std::make_unique<FakeRawInputSource>(std::move(cb));
        });
    }
    // The factory is a setting of RawInputSession, not of this fixture, so it is cleared before
    // the base teardown to keep it from reaching later tests.
    void TearDown() override {
        RawInputSession::SetFactory(nullptr);
        KeyPageTest::TearDown();
    }
    // Clicking the key opens the first-level menu; only moving the pointer over an entry, with no
    // click, opens that entry's popup, which the second assertion checks.
    void OpenPopup(unsigned long key, unsigned entry) {
        ClickKey(key);
        VKUI::VekoraMenuWnd* first = page->Menus().FirstLevel();
        ASSERT_NE(first, nullptr);
        MoveOver(first->GetSafeHwnd(), first->GetItem(entry)->GetRect().CenterPoint());
        ASSERT_NE(page->Menus().Popup(), nullptr);
    }
    template <typename Dialog>
    void Click(Dialog& dialog, unsigned id) {
        VKUI::MControl* control = dialog.GetControl(id);
        ASSERT_NE(control, nullptr) << "control " << id;
        ClickOn(dialog.GetSafeHwnd(), control->GetRect().CenterPoint());
    }
    // Searches the core's assignment list for 1 by key code; nullopt means no assignment, which
    // the tests read as the key keeping its own function.
    std::optional<KeyAssignment> Stored(unsigned long key) {
        for (const KeyAssignment& a : core->core->Assignments(1))
            if (a.key_code == static_cast<int>(key))
                return a;
        return std::nullopt;
    }
    // AddMacro runs count times and the id of the last one is returned, 0 when count is 0; the
    // page learns of the new macros only through ShowMacros, standing in for the window's
    // notification.
    int AddMacros(int count) {
        int last = 0;
        for (int i = 0; i < count; ++i)
            last = core->AddMacro(2);
        page->ShowMacros(core->core->Macros());
        return last;
    }
};

// ---- The macro chooser -------------------------------------------------------------------------

TEST(MenuMacroDlgSize, GrowsBy36PerMacroFrom50UpTo230) {
    // The height is 50 plus 36 per macro, held at 230: 3 macros give 50 + 108 = 158, and 5 already
    // reach 230, so 6 and 8 stay there.
    const std::pair<std::size_t, int> cases[] = {{0, 50},  {1, 86},  {3, 158},
                                                 {5, 230}, {6, 230}, {8, 230}};
    for (auto [count, height] : cases)
        EXPECT_EQ(MenuMacroDlg::HeightFor(count), height) << count << " macros";
}

TEST_F(KeyPopupTest, TheChooserIsSizedForTheStoredMacros) {
    // Macros stay in the core across both rounds: the first round adds 3, the second only the 5
    // missing to reach 8.
    for (auto [count, height] : {std::pair{3, 158}, std::pair{8, 230}}) {
        AddMacros(count - static_cast<int>(page->Macros().size()));
        OpenPopup(KeyCode(L"A"), kMacroEntry);
        auto* chooser = dynamic_cast<MenuMacroDlg*>(page->Menus().Popup());
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->GetWindowRect().Width(), 136);
        EXPECT_EQ(chooser->GetWindowRect().Height(), height) << count << " macros";
        auto* list = dynamic_cast<VKUI::VKListBox*>(chooser->GetControl(MenuMacroDlg::kListId));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetItemCount(), count);
        EXPECT_EQ(list->GetCurSel(), 0);
        // The list ends 40 pixels above the chooser's bottom at every height, e.g. at 118 for 3
        // macros.
        EXPECT_EQ(list->GetRect().bottom, height - 40);
        // Closed so the next round's OpenPopup starts from a fresh first-level menu.
        page->CloseMenus();
    }
}

TEST_F(KeyPopupTest, ChoosingAMacroAssignsItToTheMenuKey) {
    AddMacros(1);
    // Two macros are stored and the second's id kept, so the row clicked below (index 1) can be
    // matched to the value the core stores.
    const int second = AddMacros(1);
    const unsigned long key = KeyCode(L"S");
    OpenPopup(key, kMacroEntry);
    auto* chooser = dynamic_cast<MenuMacroDlg*>(page->Menus().Popup());
    auto* list = dynamic_cast<VKUI::VKListBox*>(chooser->GetControl(MenuMacroDlg::kListId));
    ClickOn(chooser->GetSafeHwnd(), list->GetItemRect(1).CenterPoint());
    // The choice closes the menus at once, but the assignment is only a posted intent until
    // RunIntents runs it on the core.
    EXPECT_FALSE(page->Menus().IsOpen());
    RunIntents();
    const auto stored = Stored(key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->macro_type, 602);
    EXPECT_EQ(stored->macro_value, second);
    // The label is the chosen macro's name, "m" for macros made by AddMacro, as the editing test
    // also shows.
    EXPECT_EQ(stored->macro_desc, L"m");
}

// ---- The key capture dialog --------------------------------------------------------------------

struct CaptureCase {
    // Each case gives the records fed in order, the text the display field must then show, and the
    // value, second value and label that OK must store for the key.
    const char* name;
    std::vector<RawInputRecord> events;
    std::wstring display;
    int value;
    int value2;
    std::wstring label;
};

class KeyCaptureTest : public KeyPopupTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(KeyCaptureTest, ShowsTheCaptureAndOkStoresIt) {
    const CaptureCase& c = GetParam();
    const unsigned long key = KeyCode(L"D");
    OpenPopup(key, kKeyCommandsEntry);
    auto* capture = dynamic_cast<MenuCustomKeyDlg*>(page->Menus().Popup());
    ASSERT_NE(capture, nullptr);
    // Records go straight to the dialog's OnRawInput, one after another, as a raw input source
    // would deliver them.
    for (const RawInputRecord& r : c.events)
        capture->OnRawInput(r);
    auto* display = dynamic_cast<VKUI::MEdit*>(capture->GetControl(MenuCustomKeyDlg::kDisplayId));
    ASSERT_NE(display, nullptr);
    // The display joins keys with " + ", while the label stored at the end uses "+" with no
    // spaces.
    EXPECT_EQ(std::wstring(display->GetEditText()), c.display);
    Click(*capture, MenuCustomKeyDlg::kOkId);
    EXPECT_FALSE(page->Menus().IsOpen());
    RunIntents();
    const auto stored = Stored(key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->macro_type, 604);
    EXPECT_EQ(stored->macro_value, c.value);
    EXPECT_EQ(stored->macro_value2, c.value2);
    EXPECT_EQ(stored->macro_desc, c.label);
}

// In AThenBKeepsB a second plain key replaces the first rather than joining it; in ShiftThenA the
// release of A does not clear the capture.
const CaptureCase kCaptureCases[] = {
    {"ShiftThenA",
     {KeyEvent(kVkShift), KeyEvent('A'), KeyEvent('A', true)},
     L"Shift + A",
     4,
     225,
     L"Shift+A"},
    {"AThenBKeepsB", {KeyEvent('A'), KeyEvent('B')}, L"B", 5, 0, L"B"},
    {"CtrlThenC", {KeyEvent(kVkControl), KeyEvent('C')}, L"Ctrl + C", 6, 224, L"Ctrl+C"},
};
// Each case's name becomes the test's suffix, e.g.
// Keys/KeyCaptureTest.ShowsTheCaptureAndOkStoresIt/CtrlThenC.
INSTANTIATE_TEST_SUITE_P(Keys, KeyCaptureTest, ::testing::ValuesIn(kCaptureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyPopupTest, CancelForgetsTheCaptureAndOkWithNothingRestoresTheDefault) {
    const unsigned long key = KeyCode(L"F");
    // The Disable entry first stores an assignment for F, so that the later OK with an empty
    // capture has something to remove.
    ClickKey(key);
    ClickOn(page->Menus().FirstLevel()->GetSafeHwnd(),
            page->Menus().FirstLevel()->GetItem(kDisableEntry)->GetRect().CenterPoint());
    RunIntents();
    ASSERT_TRUE(Stored(key));

    OpenPopup(key, kKeyCommandsEntry);
    auto* capture = dynamic_cast<MenuCustomKeyDlg*>(page->Menus().Popup());
    capture->OnRawInput(KeyEvent('Q'));
    // Cancel clears what was captured but leaves the dialog open.
    Click(*capture, MenuCustomKeyDlg::kCancelId);
    auto* display = dynamic_cast<VKUI::MEdit*>(capture->GetControl(MenuCustomKeyDlg::kDisplayId));
    EXPECT_EQ(std::wstring(display->GetEditText()), L"");
    EXPECT_TRUE(page->Menus().IsOpen()) << "Cancel keeps the dialog for another key";
    // OK with no capture removes the key's assignment instead of storing an empty one.
    Click(*capture, MenuCustomKeyDlg::kOkId);
    RunIntents();
    EXPECT_FALSE(Stored(key)) << "nothing captured: the key's own function again";
}

// ---- The macro editor --------------------------------------------------------------------------

class MacroEditorTest : public KeyPopupTest {
protected:
    // The save callback stores nothing: it keeps each draft and its completion, so a test decides
    // when a save finishes and with which macro id by calling dones[i].
    std::unique_ptr<VekoraMacroDlg> Editor(const StoredMacro& macro = {}) {
        auto editor = std::make_unique<VekoraMacroDlg>(
            macro, [this](MacroDraft draft, std::function<void(int)> done) {
                drafts.push_back(draft);
                dones.push_back(std::move(done));
            });
        EXPECT_TRUE(editor->CreateCentred(host.GetSafeHwnd()));
        editor->ShowWindow(VKUI::SW_SHOW);
        // Pumped so the shown window is handled before the test reads or clicks it.
        platform->Pump();
        return editor;
    }
    static std::wstring Text(VekoraMacroDlg& editor, unsigned id) {
        auto* field = dynamic_cast<VKUI::MEdit*>(editor.GetControl(id));
        return field ? std::wstring(field->GetEditText()) : L"<none>";
    }
    static std::wstring Title(VekoraMacroDlg& editor, unsigned id) {
        auto* control = dynamic_cast<VKUI::MControlFont*>(editor.GetControl(id));
        return control ? std::wstring(control->GetControlTitle()) : L"<none>";
    }
    static std::vector<std::wstring> Steps(VekoraMacroDlg& editor) {
        std::vector<std::wstring> out;
        auto* list = dynamic_cast<VKUI::CRecordList*>(editor.GetControl(VekoraMacroDlg::kSteps));
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            out.push_back(list->GetItemText(i));
        return out;
    }
    std::vector<MacroDraft> drafts;
    std::vector<std::function<void(int)>> dones;
};

TEST_F(MacroEditorTest, ANewMacroStartsEmptyWithOneInBothRepeatFields) {
    auto editor = Editor();
    EXPECT_EQ(editor->GetWindowRect().Width(), 850);
    EXPECT_EQ(editor->GetWindowRect().Height(), 475);
    EXPECT_EQ(Text(*editor, VekoraMacroDlg::kName), L"");
    EXPECT_EQ(Text(*editor, VekoraMacroDlg::kRepeatTimes), L"1");
    EXPECT_EQ(Text(*editor, VekoraMacroDlg::kRepeatDelay), L"1");
    EXPECT_TRUE(Steps(*editor).empty());
    for (unsigned id : {VekoraMacroDlg::kRecordKeyboard, VekoraMacroDlg::kRecordMouse,
                        VekoraMacroDlg::kRecordDelay})
        EXPECT_EQ(dynamic_cast<VKUI::CCheckButton*>(editor->GetControl(id))->GetCheck(), 1);
}

TEST_F(MacroEditorTest, TheCloseButtonEndsTheEditorAsCancelled) {
    auto editor = Editor();
    // The handle is kept because after the close the editor object still exists but its window
    // must not.
    const VKUI::HWND hwnd = editor->GetSafeHwnd();
    Click(*editor, VekoraMacroDlg::kClose);
    platform->Pump();
    EXPECT_FALSE(platform->IsWindow(hwnd));
}

TEST_F(KeyPopupTest, CreateMacroRunsTheEditorModallyUntilItsCloseButton) {
    // Plays the user inside the editor's own loop: once the editor shows, click its close
    // button.
    bool sawEditor = false;
    int tries = 0;
    // Runs from the task queue inside the modal loop the click starts; until a visible editor
    // exists it posts itself again, at most 100 times, then clicks the close button with raw
    // pointer events. It captures itself by reference, which holds while the test body lasts.
    std::function<void()> closeEditor = [&] {
        for (VKUI::HWND h : platform->Windows()) {
            auto* editor = dynamic_cast<VekoraMacroDlg*>(
                static_cast<VKUI::MWindow*>(platform->GetUserData(h)));
            if (!editor || !platform->IsWindowVisible(h))
                continue;
            sawEditor = true;
            const VKUI::CPoint at =
                editor->GetControl(VekoraMacroDlg::kClose)->GetRect().CenterPoint();
            platform->MouseMove(h, at);
            platform->MouseDown(h, at);
            platform->MouseUp(h, at);
            return;
        }
        if (++tries < 100)
            VKUI::Platform::Get().PostTask(closeEditor);
    };
    VKUI::Platform::Get().PostTask(closeEditor);
    // Click returns only once the editor's modal loop ends, so the closing task has to be queued
    // before it.
    Click(host, KeyPage::kCreateMacro);
    platform->Pump();
    EXPECT_TRUE(sawEditor);
    // Once the loop has ended, no window may still belong to an editor.
    for (VKUI::HWND h : platform->Windows())
        EXPECT_EQ(
            dynamic_cast<VekoraMacroDlg*>(static_cast<VKUI::MWindow*>(platform->GetUserData(h))),
            nullptr);
}

TEST_F(MacroEditorTest, AnEmptyNameIsRefusedAndNothingIsSaved) {
    auto editor = Editor();
    // Save with an empty name hands over no draft and leaves Saved false.
    Click(*editor, VekoraMacroDlg::kSave);
    EXPECT_TRUE(drafts.empty());
    EXPECT_FALSE(editor->Saved());
}

TEST_F(MacroEditorTest, RecordsKeysAndSavingStopsTheRecordingAndHandsOverTheSteps) {
    auto editor = Editor();
    // Recording switches the record button's title from local text 360 to 361 until it stops.
    Click(*editor, VekoraMacroDlg::kRecord);
    ASSERT_TRUE(editor->IsRecording());
    EXPECT_EQ(Title(*editor, VekoraMacroDlg::kRecord), GetLocalText(361));
    // The two events are 1040 - 1000 = 40 apart, which the recording turns into a Delay (40) step
    // between the two key steps, three steps in all.
    RawInputRecord down = KeyEvent('A');
    down.time = 1000;
    RawInputRecord up = KeyEvent('A', true);
    up.time = 1040;
    editor->OnRawInput(down);
    editor->OnRawInput(up);
    EXPECT_EQ(Steps(*editor), (std::vector<std::wstring>{L"1  Keyboard Down (A)", L"2  Delay (40)",
                                                         L"3  Keyboard Up (A)"}));
    auto* name = dynamic_cast<VKUI::MEdit*>(editor->GetControl(VekoraMacroDlg::kName));
    name->SetEditText(L"Greeting");
    // Saving while recording stops the recording first, so all three steps reach the draft.
    Click(*editor, VekoraMacroDlg::kSave);
    EXPECT_FALSE(editor->IsRecording());
    EXPECT_EQ(Title(*editor, VekoraMacroDlg::kRecord), GetLocalText(360));
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_EQ(drafts[0].name, L"Greeting");
    // A new macro's draft carries id 0.
    EXPECT_EQ(drafts[0].macroId, 0);
    ASSERT_EQ(drafts[0].events.size(), 3u);
    EXPECT_EQ(drafts[0].events[1].value, 40);
    EXPECT_TRUE(editor->Saved());

    // A second save before the first was stored is not another new macro.
    Click(*editor, VekoraMacroDlg::kSave);
    EXPECT_EQ(drafts.size(), 1u);
    // Completing the first save with id 17 lets the next save through, and that draft carries 17
    // so it updates the stored macro.
    dones[0](17);
    Click(*editor, VekoraMacroDlg::kSave);
    ASSERT_EQ(drafts.size(), 2u);
    EXPECT_EQ(drafts[1].macroId, 17) << "the second save updates the macro the first one made";
}

TEST_F(MacroEditorTest, TheSaveReachesTheStoreThroughTheCoreAndTheListFollows) {
    // This callback goes to the real core and completes at once with the draft's id.
    auto editor = std::make_unique<VekoraMacroDlg>(
        StoredMacro{}, [this](MacroDraft draft, std::function<void(int)> done) {
            core->core->SaveMacro(draft);
            done(draft.macroId);
        });
    ASSERT_TRUE(editor->CreateCentred(host.GetSafeHwnd()));
    dynamic_cast<VKUI::MEdit*>(editor->GetControl(VekoraMacroDlg::kName))->SetEditText(L"Twice");
    dynamic_cast<VKUI::MEdit*>(editor->GetControl(VekoraMacroDlg::kRepeatTimes))->SetEditText(L"2");
    // Save is called directly, twice, without the button.
    editor->Save();
    editor->Save();
    // The page sees the store only after ShowMacros, as the window's notification would bring it.
    page->ShowMacros(core->core->Macros());
    ASSERT_EQ(page->Macros().size(), 1u) << "saved twice, stored once";
    EXPECT_EQ(page->Macros()[0].definition.name, L"Twice");
    EXPECT_EQ(page->Macros()[0].definition.play_times, 2);
    auto* list = dynamic_cast<VKUI::VKListBox*>(host.GetControl(KeyPage::kMacroList));
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(std::wstring(list->GetItemText(0)), L"Twice");
}

TEST_F(MacroEditorTest, EditingAStoredMacroShowsItsNameRepeatAndSteps) {
    AddMacros(1);
    const StoredMacro stored = page->Macros().at(0);
    // The editor loads name, repeat count and steps from the StoredMacro and keeps its id in the
    // model, so a save updates that macro.
    auto editor = Editor(stored);
    EXPECT_EQ(Text(*editor, VekoraMacroDlg::kName), L"m");
    EXPECT_EQ(Text(*editor, VekoraMacroDlg::kRepeatTimes), L"1");
    EXPECT_EQ(Steps(*editor).size(), 2u);
    EXPECT_EQ(editor->Model().macroId(), stored.definition.macro_id);
}

TEST_F(KeyPopupTest, TheListDeleteButtonDeletesTheSelectedMacroAndSelectsTheOneAbove) {
    AddMacros(3);
    auto* list = dynamic_cast<VKUI::VKListBox*>(host.GetControl(KeyPage::kMacroList));
    ASSERT_EQ(list->GetItemCount(), 3);
    // The deleted row is found afterwards by its item data, since row indices shift once it is
    // gone.
    const int third = static_cast<int>(list->GetItemData(2));
    list->SetCurSel(2);
    // The list's notification goes straight to the host's OnMessage, as the list's delete button
    // would send it; the deletion itself runs only in RunIntents.
    host.OnMessage(KeyPage::kMacroList, 1, 2, 100);
    RunIntents();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->FindItemData(third), -1);
    // With row 2 gone, the selection moves to row 1, the row above it.
    EXPECT_EQ(list->GetCurSel(), 1);
}

}  // namespace
}  // namespace vekora::testing
