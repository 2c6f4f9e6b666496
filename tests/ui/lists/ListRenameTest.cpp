// In-place rename: where the rename window opens, what each way of ending it reports, and
// what happens to the rename when the list changes under it.
#include "ListFixture.h"

namespace VKUI::test {
namespace {

class ListRenameTest : public ListTest {
protected:
    UserLightListBox* StartRename(int row) {
        list = Make<UserLightListBox>();
        Fill(list, 3);
        DoubleClick(At(list, row, 60));
        EXPECT_EQ(list->GetEditIndex(), row);
        edit = list->GetEditWindow();
        EXPECT_NE(edit, nullptr);
        if (edit) {
            EXPECT_EQ(platform->GetFocus(), edit->GetSafeHwnd());
        }
        dlg.notifications.clear();
        return list;
    }
    UserLightListBox* list = nullptr;
    DREditWindow* edit = nullptr;
};

TEST_F(ListRenameTest, TheRenameWindowCoversTheRowsTextWithAllOfItSelected) {
    StartRename(1);
    ASSERT_NE(edit, nullptr);
    // Row 1 spans client (20, 56, 220, 92); in 35 and 65 from the sides, font size 15 + 4
    // high, centred; the dialog sits at (100, 100) on the screen.
    int h = 15 + 4, top = 56 + (36 - h) / 2;
    EXPECT_EQ(edit->GetWindowRect(), CRect(155, 100 + top, 255, 100 + top + h));
    EXPECT_EQ(edit->GetText(), L"Row 1");
    EXPECT_EQ(edit->GetSelectedText(), L"Row 1");
    EXPECT_TRUE(edit->IsWindowVisible());
    platform->SavePng(hwnd, ::testing::TempDir() + "rename_host.png");
    platform->SavePng(edit->GetSafeHwnd(), ::testing::TempDir() + "rename_edit.png");
}

TEST_F(ListRenameTest, EnterWithTheSameTextReportsNothing) {
    StartRename(1);
    Key(VK_RETURN);
    EXPECT_TRUE(Notes(29).empty());
    EXPECT_EQ(list->GetEditIndex(), -1);
    EXPECT_FALSE(edit->IsWindowVisible());
    EXPECT_EQ(platform->GetFocus(), hwnd) << "the keyboard returns to the list's window";
}

TEST_F(ListRenameTest, EnterWithAnotherTextStoresItAndReportsOnce) {
    StartRename(2);
    Type(L"Sunset");
    Key(VK_RETURN);
    EXPECT_EQ(Notes(29), (std::vector<Note>{{29, 0, 2}}));
    EXPECT_EQ(list->GetItemText(2), L"Sunset");
    // Ending again (focus moves, another press) reports nothing more.
    Click({300, 250});
    list->HideEdit(1);
    EXPECT_EQ(Notes(29).size(), 1u);
}

TEST_F(ListRenameTest, ClosingTheWindowDuringARenameTakesTheNewName) {
    StartRename(1);
    Type(L"Dusk");
    dlg.DestroyWindow();
    EXPECT_EQ(Notes(29), (std::vector<Note>{{29, 0, 1}}));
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
    (void)other;
    Type(L"Ocean");
    Click({320, 220});
    EXPECT_EQ(Notes(29), (std::vector<Note>{{29, 0, 0}}));
    EXPECT_EQ(list->GetItemText(0), L"Ocean");
    EXPECT_FALSE(edit->IsWindowVisible());
}

TEST_F(ListRenameTest, PressingAnotherRowTakesTheNameThenSelectsThatRow) {
    StartRename(0);
    Type(L"Forest");
    Click(At(list, 2, 60));
    EXPECT_EQ(Notes(), (std::vector<Note>{{29, 0, 0}, {1, 2, 0}}));
    EXPECT_EQ(list->GetItemText(0), L"Forest");
}

TEST_F(ListRenameTest, ABlankNameKeepsTheOldOne) {
    StartRename(1);
    Key(VK_BACK);
    Type(L"   ");
    Key(VK_RETURN);
    EXPECT_TRUE(Notes(29).empty());
    EXPECT_EQ(list->GetItemText(1), L"Row 1");
}

TEST_F(ListRenameTest, DeletingTheRowBeingRenamedEndsTheRenameQuietly) {
    StartRename(1);
    Type(L"Gone");
    list->DeleteItem(1);
    EXPECT_EQ(list->GetEditIndex(), -1);
    EXPECT_FALSE(edit->IsWindowVisible());
    EXPECT_TRUE(Notes(29).empty());
    EXPECT_EQ(list->FindString(L"Gone"), -1);
}

TEST_F(ListRenameTest, DeletingARowAboveKeepsRenamingTheSameRow) {
    StartRename(2);
    Type(L"Kept");
    list->DeleteItem(0);
    EXPECT_EQ(list->GetEditIndex(), 1);
    Key(VK_RETURN);
    EXPECT_EQ(Notes(29), (std::vector<Note>{{29, 0, 1}}));
    EXPECT_EQ(list->GetItemText(1), L"Kept");
}

TEST_F(ListRenameTest, TheRenameWindowFollowsTheHostWindow) {
    StartRename(1);
    CRect before = edit->GetWindowRect();
    dlg.MoveWindow(CRect(300, 150, 700, 450));
    platform->Pump();
    CRect after = edit->GetWindowRect();
    EXPECT_EQ(after.left - before.left, 200);
    EXPECT_EQ(after.top - before.top, 50);
}

TEST_F(ListRenameTest, F2RenamesTheSelectedRow) {
    list = Make<UserLightListBox>();
    Fill(list, 3);
    Click(At(list, 1, 60));
    Key(VK_F1 + 1);
    EXPECT_EQ(list->GetEditIndex(), 1);
    ASSERT_NE(list->GetEditWindow(), nullptr);
    EXPECT_EQ(platform->GetFocus(), list->GetEditWindow()->GetSafeHwnd());
}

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
