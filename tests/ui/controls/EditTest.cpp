// Edit fields as a user drives them: typing (also Chinese through the input method), caret
// and selection by keyboard and mouse, the clipboard, undo, filters, hints, focus.
#include "ControlsFixture.h"
#include "vkui/controls/CScrollVertical.h"
#include "vkui/controls/MButton.h"
#include "vkui/controls/MEdit.h"
#include "vkui/controls/MPanel.h"

namespace VKUI::test {
namespace {

// Records what the fields ask of the input method.
class ImePlatform : public HeadlessPlatform {
public:
    // Each on/off request is appended in order, so tests can read both the latest request and the
    // one before it.
    void SetImeEnabled(HWND, bool on) override { enabled.push_back(on); }
    // Only the last caret rectangle handed to the input method is kept.
    void SetImeSpot(HWND, const CRect& caret) override { spot = caret; }
    std::vector<bool> enabled;
    CRect spot;
};

// Fixture that installs ImePlatform as the backend before the dialog is created, and adds edit
// fields to the dialog by id.
class EditTest : public ControlTest {
protected:
    // The raw pointers are taken before ownership moves into Platform::Install, so they point at
    // the backend the dialog is created on. They stay usable only while that installed backend
    // lives.
    void BeforeDialog() override {
        auto backend = std::make_unique<ImePlatform>();
        ime = backend.get();
        platform = backend.get();
        Platform::Install(std::move(backend));
    }
    // Invalidating makes the next pumped paint include the new field, which the pixel tests depend
    // on.
    MEdit* AddEdit(unsigned id, CRect rect, const wchar_t* text = L"") {
        auto* e = static_cast<MEdit*>(dlg.CreateControl(L"MEdit", id, rect, text, 1, 1));
        pm().Invalidate();
        return e;
    }
    // Code 26 is counted as the field's change notification. The tests expect one per accepted
    // character and one per paste.
    int ChangeCount(unsigned id) const {
        int n = 0;
        for (unsigned c : Codes(id))
            n += c == 26;
        return n;
    }
    ImePlatform* ime = nullptr;
};

// Two 200-by-30 fields, one above the other. A click at y = 35 hits the first field and a click at
// y = 85 hits the second.
const CRect kFirst(20, 20, 220, 50);
const CRect kSecond(20, 70, 220, 100);

// The text is 10 characters: seven letters, a space and two Chinese characters. The Chinese
// characters are delivered as key 0xE5 carrying the character. Each character makes one change.
// The second field stays empty because key input goes only to the field with focus.
TEST_F(EditTest, TypedTextIncludingChineseLandsInTheFocusedField) {
    MEdit* edit = AddEdit(30, kFirst);
    AddEdit(31, kSecond);
    Click({100, 35});
    ASSERT_EQ(edit->IsEditFocused(), 1);
    Type(L"Profile 配置");
    EXPECT_EQ(edit->GetEditText(), L"Profile 配置");
    EXPECT_EQ(edit->GetTitle(), L"Profile 配置") << "the title follows the text";
    EXPECT_EQ(edit->GetEditTextUtf8(), "Profile \xE9\x85\x8D\xE7\xBD\xAE");
    EXPECT_EQ(ChangeCount(30), 10) << "one change per character";
    EXPECT_TRUE(static_cast<MEdit*>(pm().GetControl(31))->GetEditText().empty());
    MControl::InspectState state;
    edit->Inspect(state);
    EXPECT_EQ(state.text, L"Profile 配置");
}

// The caret starts at 11. Shift+Left selects "d", and Shift+Ctrl+Left extends the selection to the
// word start, giving "world". After End, Shift+Left selects the last "d", which typing replaces.
// Home+Delete then removes "h" and End+Backspace removes "D", leaving "ello worl".
TEST_F(EditTest, ShiftArrowsHomeAndEndSelectAndTypingReplaces) {
    MEdit* edit = AddEdit(30, kFirst, L"hello world");
    Click({200, 35});  // after the text: the caret goes to the end
    long s, e;
    edit->GetSel(s, e);
    EXPECT_EQ(s, 11);
    Chord({VK_SHIFT}, VK_LEFT);
    Chord({VK_SHIFT, VK_CONTROL}, VK_LEFT);
    EXPECT_EQ(edit->Model().SelectedText(), L"world");
    Chord({VK_SHIFT}, VK_HOME);
    EXPECT_EQ(edit->Model().SelectedText(), L"hello world");
    Key(VK_END);
    Chord({VK_SHIFT}, VK_LEFT);
    Type(L"D");
    EXPECT_EQ(edit->GetEditText(), L"hello worlD");
    Key(VK_HOME);
    Key(VK_DELETE);
    Key(VK_END);
    Key(VK_BACK);
    EXPECT_EQ(edit->GetEditText(), L"ello worl");
}

// Ctrl+C and Ctrl+X write to the platform clipboard, and a paste counts as a single change.
// Shift+Insert also pastes, and a single-line field drops a trailing line break. After a cut, the
// first Ctrl+Z restores the text.
TEST_F(EditTest, ClipboardCopiesCutsAndPastesBetweenFieldsAndPrograms) {
    MEdit* a = AddEdit(30, kFirst, L"copy me");
    MEdit* b = AddEdit(31, kSecond);
    Click({100, 35});
    Chord({VK_CONTROL}, 'A');
    Chord({VK_CONTROL}, 'C');
    std::wstring held;
    platform->RequestClipboardText(Platform::Selection::Clipboard,
                                   [&](const std::wstring& t) { held = t; });
    EXPECT_EQ(held, L"copy me");
    Click({100, 85});
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(b->GetEditText(), L"copy me");
    EXPECT_EQ(ChangeCount(31), 1) << "a paste is one change";

    // Text another program put on the clipboard.
    platform->SetClipboardText(Platform::Selection::Clipboard, L"from elsewhere\n");
    Chord({VK_SHIFT}, VK_INSERT);
    EXPECT_EQ(b->GetEditText(), L"copy mefrom elsewhere") << "the line break is dropped";

    Click({100, 35});
    Chord({VK_CONTROL}, 'A');
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(a->GetEditText(), L"");
    platform->RequestClipboardText(Platform::Selection::Clipboard,
                                   [&](const std::wstring& t) { held = t; });
    EXPECT_EQ(held, L"copy me");
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(a->GetEditText(), L"copy me") << "undo brings the cut text back";
    Chord({VK_CONTROL}, 'Z');
    EXPECT_EQ(a->GetEditText(), L"") << "and undo again cuts it again";
}

// The field starts as "1" with the caret at the end. Of "a23x45", the letters are rejected, 2 and
// 3 reach the limit of 3, and 4 and 5 no longer fit, so there are two changes. Pasting "9 8 7 6"
// over the selection keeps only digits and stops at three.
TEST_F(EditTest, DigitsOnlyAndLengthLimit) {
    MEdit* edit = AddEdit(44, kFirst, L"1");
    edit->SetNumberOnly(1);
    edit->SetLimitText(3);
    Click({200, 35});
    Type(L"a23x45");
    EXPECT_EQ(edit->GetEditText(), L"123");
    EXPECT_EQ(ChangeCount(44), 2) << "rejected characters change nothing";
    platform->SetClipboardText(Platform::Selection::Clipboard, L"9 8 7 6");
    Chord({VK_CONTROL}, 'A');
    Chord({VK_CONTROL}, 'V');
    EXPECT_EQ(edit->GetEditText(), L"987") << "the digits that fit";
}

TEST_F(EditTest, EmptyFieldShowsItsHintInGrey) {
    MEdit* edit = AddEdit(35, kFirst);
    edit->SetTipInfo(L"Please enter macro name");
    edit->SetEditBKColor(RGB(0xF0, 0xE8, 0xE1));
    // Counted right of where one typed letter ends, where only the hint can leave ink.
    auto countGrey = [&] {
        int n = 0;
        for (int y = kFirst.top + 2; y < kFirst.bottom - 2; ++y)
            for (int x = kFirst.left + 30; x < kFirst.right - 6; ++x) {
                std::uint32_t p = Pixel(x, y);
                int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                n += std::abs(r - g) < 8 && std::abs(g - b) < 8 && r < 0xC0 && r > 0x70;
            }
        return n;
    };
    EXPECT_TRUE(Near(Pixel(kFirst.right - 10, kFirst.top + 5), 0xF0E8E1)) << "background";
    EXPECT_GT(countGrey(), 20) << "hint ink";
    Click({100, 35});
    Type(L"x");
    EXPECT_LT(countGrey(), 5) << "no hint once there is text";
}

// The click puts the caret within 6 pixels of x = 100. A drag from 7 pixels in to 3 pixels before
// the right edge selects the whole text, which also becomes the primary selection. The
// double-click point assumes the text starts 6 pixels in from the field's left edge.
TEST_F(EditTest, MouseClickDragAndDoubleClickSelect) {
    MEdit* edit = AddEdit(30, kFirst, L"alpha beta gamma");
    Click({100, 35});
    CRect caret = edit->GetCaretRect();
    ASSERT_FALSE(caret.IsRectEmpty());
    EXPECT_NEAR(caret.left, 100, 6) << "the caret goes where the click was";
    Down({kFirst.left + 7, 35});
    Move({kFirst.right - 3, 35});
    Up({kFirst.right - 3, 35});
    EXPECT_EQ(edit->Model().SelectedText(), L"alpha beta gamma");
    std::wstring primary;
    platform->RequestClipboardText(Platform::Selection::Primary,
                                   [&](const std::wstring& t) { primary = t; });
    EXPECT_EQ(primary, L"alpha beta gamma") << "a mouse selection is the primary selection";
    // Moves the clock forward so the next two clicks are not joined to the drag as a multi-click.
    platform->AdvanceTime(1000);
    // A double-click on "beta".
    CPoint beta(kFirst.left + 6 + MRender::GetTextBounds(edit->GetFontSpec(), L"alpha be").cx, 35);
    platform->MouseDown(hwnd, beta);
    platform->MouseUp(hwnd, beta);
    platform->MouseDown(hwnd, beta);
    platform->MouseUp(hwnd, beta);
    platform->Pump();
    EXPECT_EQ(edit->Model().SelectedText(), L"beta");
}

// The caret sits at left + 6 + width("ab"), within 1 pixel. With black text, a blue channel below
// 0x60 means caret ink, and above 0xE0 after 530 ms means the caret blinked off.
TEST_F(EditTest, CaretIsDrawnAtTheInsertionPointAndBlinks) {
    MEdit* edit = AddEdit(30, kFirst);
    edit->SetTextColor(0xFF000000);
    Click({100, 35});
    Type(L"ab");
    CRect c = edit->GetCaretRect();
    ASSERT_FALSE(c.IsRectEmpty());
    EXPECT_NEAR(c.left, kFirst.left + 6 + MRender::GetTextBounds(edit->GetFontSpec(), L"ab").cx, 1);
    int mid = (c.top + c.bottom) / 2;
    EXPECT_LT(Pixel(c.left, mid) & 0xFF, 0x60u) << "caret ink";
    platform->AdvanceTime(530);
    EXPECT_GT(Pixel(c.left, mid) & 0xFF, 0xE0u) << "blinked off";
    Type(L"c");
    EXPECT_GT(edit->GetCaretRect().left, c.left);
    EXPECT_LT(Pixel(edit->GetCaretRect().left, mid) & 0xFF, 0x60u) << "typing shows it at once";
}

// Focusing the field switches the input method on, and typing moves its spot to the caret. Moving
// focus to the second field gives at least three requests, and the next-to-last one switches the
// input method off for the first field. Code 32 is the last code field 30 sends.
TEST_F(EditTest, FocusTurnsTheInputMethodOnAndTellsItTheCaret) {
    MEdit* edit = AddEdit(30, kFirst);
    AddEdit(31, kSecond);
    Click({100, 35});
    ASSERT_FALSE(ime->enabled.empty());
    EXPECT_TRUE(ime->enabled.back());
    Type(L"配置");
    EXPECT_EQ(ime->spot, edit->GetCaretRect()) << "the candidates follow the caret";
    Click({100, 85});
    ASSERT_GE(ime->enabled.size(), 3u);
    EXPECT_EQ(ime->enabled[ime->enabled.size() - 2], false) << "off for the field left";
    EXPECT_EQ(Codes(30).back(), 32u) << "the field tells it lost the focus";
}

// Focusing by Tab selects the whole text. Enter and Escape report codes 30 and 31, and field 30
// sends nothing else here.
TEST_F(EditTest, TabSelectsAllEnterAndEscapeAreReported) {
    MEdit* edit = AddEdit(30, kFirst, L"repeat");
    Tab();
    EXPECT_EQ(pm().GetFocusControl(), edit);
    EXPECT_EQ(edit->Model().SelectedText(), L"repeat");
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    EXPECT_EQ(Codes(30), (std::vector<unsigned>{30, 31}));
}

// The button owns hot key K and has key notification on, and the pointer rests over it. Typed k
// must still go to the focused edit, and the button must send nothing.
TEST_F(EditTest, TypingNeverTriggersAnotherControlsHotKey) {
    auto* button = static_cast<MButton*>(dlg.CreateControl(L"MButton", 40, kSecond, L"", 1, 1));
    button->SetHotKey('K', 0);
    button->SetKeyNotify(1);
    MEdit* edit = AddEdit(30, kFirst);
    Click({100, 35});
    Move({100, 85});  // the pointer rests on the button while the user types
    Type(L"kk");
    EXPECT_EQ(edit->GetEditText(), L"kk");
    EXPECT_TRUE(Codes(40).empty());
}

// Inspect shows one dot per character, six for "secret". The clipboard is set to "untouched"
// first, so the unchanged value shows that the copy wrote nothing.
TEST_F(EditTest, PasswordFieldsShowDotsAndKeepTheirText) {
    MEdit* edit = AddEdit(30, kFirst, L"secret");
    edit->EnablePassWord(1);
    MControl::InspectState state;
    edit->Inspect(state);
    EXPECT_EQ(state.text, L"\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF");
    EXPECT_EQ(edit->GetEditText(), L"secret");
    platform->SetClipboardText(Platform::Selection::Clipboard, L"untouched");
    Click({100, 35});
    Chord({VK_CONTROL}, 'A');
    Chord({VK_CONTROL}, 'C');
    std::wstring held;
    platform->RequestClipboardText(Platform::Selection::Clipboard,
                                   [&](const std::wstring& t) { held = t; });
    EXPECT_EQ(held, L"untouched") << "a password is never copied";
}

// Enter inserts '\n'. The caret ends "second" at column 6, and Up moves it onto "first", which has
// only 5 characters. Shift+Home then selects back to the line start, which gives "first".
TEST_F(EditTest, MultiLineFieldsBreakAndMoveBetweenLines) {
    MEdit* edit = AddEdit(30, CRect(20, 20, 220, 120));
    edit->EnableMultLine(1);
    Click({100, 50});
    Type(L"first");
    Key(VK_RETURN);
    Type(L"second");
    EXPECT_EQ(edit->GetEditText(), L"first\nsecond");
    Key(VK_UP);
    Chord({VK_SHIFT}, VK_HOME);
    EXPECT_EQ(edit->Model().SelectedText(), L"first");
}

// The pointer is an I-beam over the field and an arrow at (300, 200), which is outside every
// control.
TEST_F(EditTest, PointerIsAnIBeamOverTheFieldOnly) {
    AddEdit(30, kFirst);
    Move({100, 35});
    EXPECT_EQ(platform->GetCursor(), CursorShape::IBeam);
    Move({300, 200});
    EXPECT_EQ(platform->GetCursor(), CursorShape::Arrow);
}

// In a read-only field, typing, Backspace and Ctrl+X leave the text unchanged and send no change
// notification.
TEST_F(EditTest, ReadOnlyFieldsSelectAndCopyButDoNotChange) {
    MEdit* edit = AddEdit(30, kFirst, L"Ctrl + K");
    edit->SetReadOnly(1);
    Click({100, 35});
    Type(L"x");
    Key(VK_BACK);
    Chord({VK_CONTROL}, 'A');
    Chord({VK_CONTROL}, 'X');
    EXPECT_EQ(edit->GetEditText(), L"Ctrl + K");
    EXPECT_EQ(ChangeCount(30), 0);
}

// The field sits at y 150..180 inside a panel that is only 100 high, so it lies below the visible
// part. After the panel scrolls to its end, y = 165 - dy is the field's middle on screen, and its
// caret must fall inside the field's shifted rectangle.
TEST_F(EditTest, FieldInAScrolledPanelPutsItsCaretOnTheScreen) {
    auto* panel = new MPanel(&dlg, 50, CRect(10, 10, 300, 110));
    Add(panel);
    auto* edit = static_cast<MEdit*>(
        panel->CreateControl(L"MEdit", 51, CRect(20, 150, 200, 180), L"", 1, 1));
    ASSERT_NE(edit, nullptr);
    panel->GetScrollVertical()->SetScrollCurrentPos(
        panel->GetScrollVertical()->GetScrollMaxRange());
    int dy = panel->GetScrollOffsetY();
    ASSERT_GT(dy, 0);
    Click({100, 165 - dy});
    ASSERT_EQ(edit->IsEditFocused(), 1);
    Type(L"in panel");
    EXPECT_EQ(edit->GetEditText(), L"in panel") << "typed characters reach a nested field";
    CRect c = edit->GetCaretRect();
    EXPECT_GE(c.top, 150 - dy);
    EXPECT_LE(c.bottom, 180 - dy);
}

}  // namespace
}  // namespace VKUI::test
