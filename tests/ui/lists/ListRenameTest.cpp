// In-place rename: where the rename field opens, what each way of ending it reports, and
// what happens to the rename when the list changes under it.
#include "ListFixture.h"

namespace VKUI::test {
namespace {

class ListRenameTest : public ListTest {
protected:
    // Builds a three-row UserLightListBox, double-clicks the row's text at x 60 to open the field,
    // and keeps the list and field in the members. Notifications are cleared so later checks see
    // only what ending the rename reports.
    UserLightListBox* StartRename(int row) {
        list = Make<UserLightListBox>();
        Fill(list, 3);
        DoubleClick(At(list, row, 60));
        EXPECT_EQ(list->GetEditIndex(), row);
        edit = list->GetEditWindow();
        EXPECT_NE(edit, nullptr);
        EXPECT_EQ(pm().GetFocusControl(), edit) << "the field has the keyboard";
        dlg.notifications.clear();
        return list;
    }
    UserLightListBox* list = nullptr;
    DREditWindow* edit = nullptr;
};

TEST_F(ListRenameTest, TheRenameFieldCoversTheRowsTextWithAllOfItSelected) {
    StartRename(1);
    ASSERT_NE(edit, nullptr);
    // Row 1 spans (20, 56, 220, 92); in 35 and 65 from the sides, font size 15 + 4 high,
    // centred.
    int h = 15 + 4, top = 56 + (36 - h) / 2;
    EXPECT_EQ(edit->GetRect(), CRect(55, top, 155, top + h));
    EXPECT_EQ(edit->GetEditText(), L"Row 1");
    EXPECT_EQ(edit->Model().SelectedText(), L"Row 1");
    EXPECT_TRUE(edit->IsVisible());
    // The field sits on the edit background colour (COLORREF 0xECF0E6).
    EXPECT_PRED2(Near, Pixel(edit->GetRect().right - 2, edit->GetRect().top + 1), 0xE6F0ECu);
    // Saves the window's picture in the test temp folder for inspection.
    platform->SavePng(hwnd, ::testing::TempDir() + "rename_host.png");
}

TEST_F(ListRenameTest, EnterWithTheSameTextReportsNothing) {
    StartRename(1);
    Key(VK_RETURN);
    EXPECT_TRUE(Notes(29).empty());
    EXPECT_EQ(list->GetEditIndex(), -1);
    EXPECT_FALSE(edit->IsVisible());
    EXPECT_EQ(pm().GetFocusControl(), list) << "the keyboard returns to the list";
    // The double-click selected row 1, so Down reaching row 2 shows that the list has the keyboard
    // again.
    Key(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 2);
}

TEST_F(ListRenameTest, EnterWithAnotherTextStoresItAndReportsOnce) {
    StartRename(2);
    Type(L"Sunset");
    Key(VK_RETURN);
    // A rename is reported as code 29, with wParam 0 and the row in lParam.
    EXPECT_EQ(Notes(29), (std::vector<Note>{{29, 0, 2}}));
    EXPECT_EQ(list->GetItemText(2), L"Sunset");
    // Ending again (focus moves, another press) reports nothing more.
    Click({300, 250});
    list->HideEdit(1);
    EXPECT_EQ(Notes(29).size(), 1u);
}

TEST_F(ListRenameTest, EscapeKeepsTheOldName) {
    StartRename(0);
    Type(L"Discarded");
    Key(VK_ESCAPE);
    EXPECT_TRUE(Notes(29).empty());
    EXPECT_EQ(list->GetItemText(0), L"Row 0");
    EXPECT_EQ(list->GetEditIndex(), -1);
}

TEST_F(ListRenameTest, ClickingElsewhereTakesTheNewName) {
    StartRename(0);
    auto* other = dlg.AddProbe(50, CRect(300, 200, 350, 250));
    Type(L"Ocean");
    Click({320, 220});
    EXPECT_EQ(Notes(29), (std::vector<Note>{{29, 0, 0}}));
    EXPECT_EQ(list->GetItemText(0), L"Ocean");
    EXPECT_FALSE(edit->IsVisible());
    EXPECT_EQ(pm().GetFocusControl(), other);
}

TEST_F(ListRenameTest, PressingAnotherRowTakesTheNameThenSelectsThatRow) {
    StartRename(0);
    Type(L"Forest");
    Click(At(list, 2, 60));
    // The rename is committed before the press is handled: code 29 for row 0 comes before code 1
    // selecting row 2.
    EXPECT_EQ(Notes(), (std::vector<Note>{{29, 0, 0}, {1, 2, 0}}));
    EXPECT_EQ(list->GetItemText(0), L"Forest");
}

TEST_F(ListRenameTest, ABlankNameKeepsTheOldOne) {
    StartRename(1);
    // Backspace deletes the whole selected text, and only three spaces are then typed; a name made
    // only of spaces is not stored.
    Key(VK_BACK);
    Type(L"   ");
    Key(VK_RETURN);
    EXPECT_TRUE(Notes(29).empty());
    EXPECT_EQ(list->GetItemText(1), L"Row 1");
}

// Deleting the row ends the rename without storing or reporting the typed text.
TEST_F(ListRenameTest, DeletingTheRowBeingRenamedEndsTheRenameQuietly) {
    StartRename(1);
    Type(L"Gone");
    list->DeleteItem(1);
    EXPECT_EQ(list->GetEditIndex(), -1);
    EXPECT_FALSE(edit->IsVisible());
    EXPECT_TRUE(Notes(29).empty());
    EXPECT_EQ(list->FindString(L"Gone"), -1);
}

TEST_F(ListRenameTest, DeletingARowAboveKeepsRenamingTheSameRow) {
    StartRename(2);
    Type(L"Kept");
    // Deleting row 0 moves the renamed row from 2 to 1 and the edit index with it, so Enter
    // reports row 1.
    list->DeleteItem(0);
    EXPECT_EQ(list->GetEditIndex(), 1);
    Key(VK_RETURN);
    EXPECT_EQ(Notes(29), (std::vector<Note>{{29, 0, 1}}));
    EXPECT_EQ(list->GetItemText(1), L"Kept");
}

TEST_F(ListRenameTest, TheRenameFieldFollowsItsRowWhenTheListMoves) {
    StartRename(1);
    CRect before = edit->GetRect();
    // The list moves by (40, 20), and the open field must move by the same amount.
    list->SetRect(CRect(60, 40, 260, 148));
    CRect after = edit->GetRect();
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 20);
}

TEST_F(ListRenameTest, TheWheelTakesTheNameBeforeTheRowsMove) {
    list = Make<UserLightListBox>();
    // Six rows overflow the list, so the wheel does scroll. Before the rows move, the typed name
    // is stored, reported once, and the field is closed.
    Fill(list, 6);
    DoubleClick(At(list, 0, 60));
    ASSERT_EQ(list->GetEditIndex(), 0);
    Type(L"Moved");
    platform->Wheel(hwnd, At(list, 2, 60), -120);
    platform->Pump();
    EXPECT_EQ(list->GetEditIndex(), -1);
    EXPECT_EQ(Notes(29).size(), 1u);
    EXPECT_EQ(list->GetItemText(0), L"Moved");
}

TEST_F(ListRenameTest, F2RenamesTheSelectedRow) {
    list = Make<UserLightListBox>();
    Fill(list, 3);
    Click(At(list, 1, 60));
    // VK_F1 + 1 is F2, because the function-key codes run in order.
    Key(VK_F1 + 1);
    EXPECT_EQ(list->GetEditIndex(), 1);
    ASSERT_NE(list->GetEditWindow(), nullptr);
    EXPECT_EQ(pm().GetFocusControl(), list->GetEditWindow());
}

// ShowEdit renames the selected row, row 0, only while the list is enabled, and disabling the list
// closes an open rename.
TEST_F(ListRenameTest, ARenameNeedsTheListEnabled) {
    list = Make<UserLightListBox>();
    Fill(list, 3);
    list->SetCurSel(0);
    list->SetEnabled(0);
    list->ShowEdit();
    EXPECT_EQ(list->GetEditIndex(), -1);
    list->SetEnabled(1);
    list->ShowEdit();
    EXPECT_EQ(list->GetEditIndex(), 0);
    list->SetEnabled(0);
    EXPECT_EQ(list->GetEditIndex(), -1) << "disabling ends the rename";
}

}  // namespace
}  // namespace VKUI::test
