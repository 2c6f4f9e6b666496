// The rename window on its own: typing, moving and selecting, deleting, the clipboard and
// the primary selection, the mouse, the length limit, and how each way of ending reports.
#include "ListFixture.h"

namespace VKUI::test {
namespace {

class EditWindowTest : public ListTest {
protected:
    // The edit sits at (200, 200)–(400, 222) of the host, 200 by 22; its end handler logs how it
    // ended and hides it as an owner would, and it starts with "hello", the caret after the last
    // character, and the focus.
    void SetUp() override {
        ListTest::SetUp();
        edit.SetEditFont(FontSpec{Manager::GetFontName(), 15, FontStyleRegular});
        ASSERT_TRUE(edit.CreateEdit(hwnd, CRect(200, 200, 400, 222)));
        edit.SetEndHandler([this](DREditWindow::End how) {
            ends.push_back(how);
            edit.Hide();
        });
        edit.SetText(L"hello");
        edit.Show();
        platform->Pump();
        ASSERT_EQ(platform->GetFocus(), edit.GetSafeHwnd());
    }
    // Shift is held only around the one key and released before the pump, so the next key arrives
    // plain.
    void ShiftKey(unsigned vk) {
        platform->KeyDown(VK_SHIFT);
        Key(vk);
        platform->KeyUp(VK_SHIFT);
        platform->Pump();
    }
    // out is read right after the request, so this expects the answer to come before
    // RequestClipboardText returns.
    std::wstring Clipboard(Platform::Selection which) {
        std::wstring out;
        platform->RequestClipboardText(which, [&](const std::wstring& t) { out = t; });
        return out;
    }
    DREditWindow edit;
    std::vector<DREditWindow::End> ends;
};

TEST_F(EditWindowTest, TypingGoesInAtTheCaretAndReplacesTheSelection) {
    EXPECT_EQ(edit.GetCaret(), 5);
    Type(L" world");
    EXPECT_EQ(edit.GetText(), L"hello world");
    Key(VK_HOME);
    Type(L">");
    EXPECT_EQ(edit.GetText(), L">hello world");
    // Ctrl+A selects everything, so the typed text replaces the whole content.
    CtrlKey('A');
    Type(L"new");
    EXPECT_EQ(edit.GetText(), L"new");
    Type(L"\u4E2D\u6587");
    EXPECT_EQ(edit.GetText(), L"new\u4E2D\u6587") << "any code point, as the input method sends";
}

TEST_F(EditWindowTest, ArrowsHomeEndAndShiftSelect) {
    // Two Lefts from 5 give 3; Shift+Home then selects 0 to 3, "hel".
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(edit.GetCaret(), 3);
    ShiftKey(VK_HOME);
    EXPECT_EQ(edit.GetSelectedText(), L"hel");
    Key(VK_RIGHT);
    EXPECT_EQ(edit.GetCaret(), 3) << "Right collapses a selection to its end";
    EXPECT_EQ(edit.GetSelectedText(), L"");
    ShiftKey(VK_END);
    EXPECT_EQ(edit.GetSelectedText(), L"lo");
}

TEST_F(EditWindowTest, CtrlArrowsMoveByWord) {
    edit.SetText(L"red green blue");
    // Control stays down across all four keys: from the end at 14, Ctrl+Left stops at the word
    // starts 10 and 4, Ctrl+Right at the end of "green" (9), and Ctrl+Backspace removes "green"
    // back to 4.
    platform->KeyDown(VK_CONTROL);
    Key(VK_LEFT);
    EXPECT_EQ(edit.GetCaret(), 10);
    Key(VK_LEFT);
    EXPECT_EQ(edit.GetCaret(), 4);
    Key(VK_RIGHT);
    EXPECT_EQ(edit.GetCaret(), 9);
    Key(VK_BACK);
    platform->KeyUp(VK_CONTROL);
    platform->Pump();
    EXPECT_EQ(edit.GetText(), L"red  blue");
}

TEST_F(EditWindowTest, BackspaceAndDeleteRemoveOneCharacterOrTheSelection) {
    // "hello" loses its last character; Home then Delete takes its first.
    Key(VK_BACK);
    EXPECT_EQ(edit.GetText(), L"hell");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(edit.GetText(), L"ell");
    ShiftKey(VK_END);
    Key(VK_DELETE);
    EXPECT_EQ(edit.GetText(), L"");
    Key(VK_BACK);
    EXPECT_EQ(edit.GetText(), L"") << "nothing left to delete";
}

TEST_F(EditWindowTest, CopyCutAndPasteGoThroughTheClipboardOnOneLine) {
    // A copy fills both the clipboard and the primary selection.
    CtrlKey('A');
    CtrlKey('C');
    EXPECT_EQ(Clipboard(Platform::Selection::Clipboard), L"hello");
    EXPECT_EQ(Clipboard(Platform::Selection::Primary), L"hello");
    Key(VK_END);
    CtrlKey('V');
    EXPECT_EQ(edit.GetText(), L"hellohello");
    platform->SetClipboardText(Platform::Selection::Clipboard, L"two\r\nlines\tand\x01 more");
    CtrlKey('A');
    CtrlKey('X');
    EXPECT_EQ(Clipboard(Platform::Selection::Clipboard), L"hellohello");
    EXPECT_EQ(edit.GetText(), L"");
    platform->SetClipboardText(Platform::Selection::Clipboard, L"two\r\nlines\tand\x01 more");
    // Pasting flattens the text to one line: the CR LF pair becomes one space, the tab a space,
    // and the control character is dropped, giving "two lines and more".
    CtrlKey('V');
    EXPECT_EQ(edit.GetText(), L"two lines and more");
}

TEST_F(EditWindowTest, TheMouseSetsTheCaretSelectsAndPastesThePrimarySelection) {
    HWND h = edit.GetSafeHwnd();
    // A click at x 1 puts the caret before the first character.
    platform->Click(h, {1, 10});
    platform->Pump();
    EXPECT_EQ(edit.GetCaret(), 0);
    // Time moves on so the next press is not taken as a second click of the first.
    platform->AdvanceTime(1000);
    platform->MouseDown(h, {1, 10});
    platform->MouseMove(h, {190, 10});
    platform->MouseUp(h, {190, 10});
    platform->Pump();
    EXPECT_EQ(edit.GetSelectedText(), L"hello");
    EXPECT_EQ(Clipboard(Platform::Selection::Primary), L"hello") << "a selection is offered";
    platform->SetClipboardText(Platform::Selection::Primary, L"X");
    platform->AdvanceTime(1000);
    // The press with 2 inserts the primary selection at the caret, which the drag left at the end.
    platform->MouseDown(h, {190, 10}, 2);
    platform->MouseUp(h, {190, 10}, 2);
    platform->Pump();
    EXPECT_EQ(edit.GetText(), L"helloX");
}

TEST_F(EditWindowTest, TheLimitCutsTypedAndPastedText) {
    // With a limit of 7, only "ab" of "abc" fits after the 5 of "hello", and a 9-character paste
    // over everything keeps its first 7.
    edit.SetLimitText(7);
    Type(L"abc");
    EXPECT_EQ(edit.GetText(), L"helloab");
    platform->SetClipboardText(Platform::Selection::Clipboard, L"123456789");
    CtrlKey('A');
    CtrlKey('V');
    EXPECT_EQ(edit.GetText(), L"1234567");
}

struct EndCase {
    const char* name;
    int how;  // 0 Enter, 1 Escape, 2 click on the host window
    DREditWindow::End expected;
};

class EditWindowEndTest : public EditWindowTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EditWindowEndTest, EachWayOfEndingReportsOnce) {
    Type(L"!");
    switch (GetParam().how) {
        case 0:
            Key(VK_RETURN);
            break;
        case 1:
            Key(VK_ESCAPE);
            break;
        default:
            // A click on the host at (20, 20), outside the edit, takes the focus from it and
            // counts as Commit.
            Click({20, 20});
            break;
    }
    EXPECT_EQ(ends, std::vector<DREditWindow::End>{GetParam().expected});
    EXPECT_FALSE(edit.IsShown());
    // After any ending the focus is back on the host window.
    EXPECT_EQ(platform->GetFocus(), hwnd);
    Key(VK_RETURN);
    EXPECT_EQ(ends.size(), 1u) << "a hidden window reports nothing";
}

INSTANTIATE_TEST_SUITE_P(Ways, EditWindowEndTest,
                         ::testing::Values(EndCase{"Enter", 0, DREditWindow::End::Commit},
                                           EndCase{"Escape", 1, DREditWindow::End::Cancel},
                                           EndCase{"FocusLost", 2, DREditWindow::End::Commit}),
                         [](const ::testing::TestParamInfo<EndCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(EditWindowTest, HidingFromTheOwnerReportsNothing) {
    // Hide called by the owner does not run the end handler.
    edit.Hide();
    platform->Pump();
    EXPECT_TRUE(ends.empty());
}

TEST_F(EditWindowTest, ItPaintsItsBackgroundTextAndCaret) {
    edit.SetColors(0xECF0E6, 0xFF141414);  // COLORREF: red E6, green F0, blue EC
    platform->Pump();
    HWND h = edit.GetSafeHwnd();
    // (195, 2) lies near the right edge of the 200-pixel-wide edit, away from the text, so it
    // shows the background.
    EXPECT_PRED2(Near, platform->Pixel(h, 195, 2) & 0xFFFFFF, 0xE6F0ECu);
    // Pixels of the left 60 by 22 whose low byte is under 0x60 count as dark; more than 10 of them
    // mean text was drawn.
    int dark = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 60; ++x)
            dark += (platform->Pixel(h, x, y) & 0xFF) < 0x60 ? 1 : 0;
    EXPECT_GT(dark, 10) << "the text shows";
}

}  // namespace
}  // namespace VKUI::test
