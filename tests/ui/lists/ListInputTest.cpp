// Pointer and keyboard on the lists: what a left press reports for each member (rows and
// buttons), right release, double-click, hover, and keyboard selection.
#include "ListFixture.h"

namespace VKUI::test {
namespace {

// Buttons of a 200-wide list with 16 x 16 pictures: delete at 178, edit at 156, import at
// 134 (x from the list's left edge), 10 pixels from the row's top.
constexpr int kDelX = 186, kEditX = 164, kImportX = 142, kTextX = 60;

// One row of the left-press table: the list factory, which of the three button pictures are set
// before filling, the x offset from the list's left edge to press at, and the lParam expected in
// the code-1 notification (0 for the text, 100 delete, 200 edit, 300 import).
struct PressCase {
    const char* name;
    ListMaker make;
    bool del, edit, import;  // which button pictures are set
    int x;
    long code;
};

// Factories for the parameterised tables; each builds one family member on the dialog with the
// shared id and the 200 x 108 rectangle, and Make(ListMaker) registers the result with the
// fixture.
MListBox* UserLight(MObject* p) {
    return new UserLightListBox(p, kListId, kListRect);
}
MListBox* Music(MObject* p) {
    return new MusicListBox(p, kListId, kListRect);
}
MListBox* VK(MObject* p) {
    return new VKListBox(p, kListId, kListRect);
}
MListBox* Light(MObject* p) {
    return new LightListBox(p, kListId, kListRect);
}
MListBox* Generic(MObject* p) {
    return new MListBox(p, kListId, kListRect);
}
MListBox* Record(MObject* p) {
    return new CRecordList(p, kListId, kListRect);
}

class ListPressTest : public ListTest, public ::testing::WithParamInterface<PressCase> {};

// Each case fills three rows and presses row 1 at the case's x. It expects exactly one code-1
// notification, with wParam 1 (the row) and the case's lParam, and expects row 1 to be selected
// whichever member was hit.
TEST_P(ListPressTest, ALeftPressOnARowSelectsItAndReportsTheButtonUnderThePointer) {
    MListBox* list = Make(GetParam().make);
    if (GetParam().del)
        list->SetDelBtnImage(L"btn_del.png");
    if (GetParam().edit)
        list->SetEditBtnImage(L"btn_edit.png");
    if (GetParam().import)
        list->SetImportBtnImage(L"btn_import.png");
    Fill(list, 3);
    // Row 1 spans y 56 to 92 on the dialog, so the press lands at y 74 and at x 20 plus the case's
    // offset.
    Click(At(list, 1, GetParam().x));
    EXPECT_EQ(Notes(1), (std::vector<Note>{{1, 1, GetParam().code}}));
    EXPECT_EQ(list->GetCurSel(), 1);
}

// The x offsets are button centres: delete covers 178..194, so 186 is 8 pixels inside it, and edit
// (156..172) and import (134..150) work the same way. The gap case at 175 falls between edit's end
// at 172 and delete's start at 178, so it reports 0. VK sets the import picture yet still reports
// 0 there, and Light and Generic report 0 even on delete.
INSTANTIATE_TEST_SUITE_P(
    Members, ListPressTest,
    ::testing::Values(PressCase{"UserLightText", UserLight, true, true, true, kTextX, 0},
                      PressCase{"UserLightDelete", UserLight, true, true, true, kDelX, 100},
                      PressCase{"UserLightEdit", UserLight, true, true, true, kEditX, 200},
                      PressCase{"UserLightImport", UserLight, true, true, true, kImportX, 300},
                      PressCase{"UserLightGapBetweenButtons", UserLight, true, true, true, 175, 0},
                      PressCase{"MusicDeleteOnly", Music, true, false, false, 186, 100},
                      PressCase{"MusicNoEditPicture", Music, true, false, false, kEditX, 0},
                      PressCase{"VKDelete", VK, true, true, false, kDelX, 100},
                      PressCase{"VKEdit", VK, true, true, false, kEditX, 200},
                      PressCase{"VKHasNoImport", VK, true, true, true, kImportX, 0},
                      PressCase{"LightButtonsMeanNothing", Light, true, true, true, kDelX, 0},
                      PressCase{"Generic", Generic, true, true, true, kDelX, 0}),
    [](const ::testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

// Two rows end at y 92, so the press at y 120 is in empty list space; it must neither send code 1
// nor change the selection set beforehand.
TEST_F(ListTest, APressBelowTheLastRowSelectsNothingAndReportsNothing) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 2);
    list->SetCurSel(0);
    Click({100, 120});
    EXPECT_TRUE(Notes(1).empty());
    EXPECT_EQ(list->GetCurSel(), 0);
}

// Button 3 is the right button here. The first right press and release land on row 1, and the
// second lands in the empty space below the two rows.
TEST_F(ListTest, ARightReleaseSelectsTheRowUnderThePointerAndSendsCodeFive) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 2);
    Move(At(list, 1, kTextX));
    platform->MouseDown(hwnd, At(list, 1, kTextX), 3);
    platform->MouseUp(hwnd, At(list, 1, kTextX), 3);
    platform->Pump();
    EXPECT_EQ(list->GetCurSel(), 1);
    // The clock moves on between the two right clicks so they stay separate presses.
    platform->AdvanceTime(1000);
    Move({100, 120});
    platform->MouseDown(hwnd, {100, 120}, 3);
    platform->MouseUp(hwnd, {100, 120}, 3);
    platform->Pump();
    // Both code-5 notifications carry the row in wParam: 1 for the row, and -1 cast to unsigned
    // for the empty space.
    EXPECT_EQ(Notes(5), (std::vector<Note>{{5, 1, 0}, {5, static_cast<unsigned>(-1), 0}}));
    EXPECT_EQ(list->GetCurSel(), -1) << "below the rows: the empty space is chosen";
}

// One row of the double-click table: the factory, whether EnableShowEdit(1) is called first,
// whether a code-3 notification is expected, and whether the rename field opens on row 2.
struct DblCase {
    const char* name;
    ListMaker make;
    bool enableRename;
    bool code3;
    bool renames;
};

class ListDoubleClickTest : public ListTest, public ::testing::WithParamInterface<DblCase> {};

// The double-click goes to row 2's text zone. Per the table, MListBox, CRecordList and VKListBox
// send code 3 and rename only when rename was enabled. LightListBox sends code 3 but never
// renames, and UserLight and Music rename without enabling and send no code 3.
TEST_P(ListDoubleClickTest, ADoubleClickInTheTextZoneSendsCodeThreeOrRenamesAsTheMemberDoes) {
    MListBox* list = Make(GetParam().make);
    if (GetParam().enableRename)
        list->EnableShowEdit(1);
    Fill(list, 3);
    DoubleClick(At(list, 2, kTextX));
    EXPECT_EQ(Notes(3).size(), GetParam().code3 ? 1u : 0u);
    if (GetParam().code3) {
        EXPECT_EQ(Notes(3)[0], (Note{3, 2, 0}));
    }
    // A rename is checked two ways: the edit index names the row, and the edit window exists and
    // is visible.
    EXPECT_EQ(list->GetEditIndex(), GetParam().renames ? 2 : -1);
    bool shown = list->GetEditWindow() && list->GetEditWindow()->IsVisible();
    EXPECT_EQ(shown, GetParam().renames);
}

INSTANTIATE_TEST_SUITE_P(
    Members, ListDoubleClickTest,
    ::testing::Values(DblCase{"MListBoxRenameOn", Generic, true, true, true},
                      DblCase{"MListBoxRenameOff", Generic, false, true, false},
                      DblCase{"CRecordListRenameOn", Record, true, true, true},
                      DblCase{"VKListBoxRenameOff", VK, false, true, false},
                      DblCase{"VKListBoxRenameOn", VK, true, true, true},
                      DblCase{"LightListBoxNeverRenames", Light, true, true, false},
                      DblCase{"UserLightListBox", UserLight, false, false, true},
                      DblCase{"MusicListBox", Music, false, false, true}),
    [](const ::testing::TestParamInfo<DblCase>& i) { return std::string(i.param.name); });

// x 15 is in the icon column and x 160 is inside the edit button (156..172), so neither
// double-click may open the rename field.
TEST_F(ListTest, ADoubleClickOnTheIconOrButtonsDoesNotRename) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 3);
    DoubleClick(At(list, 0, 15));
    EXPECT_EQ(list->GetEditIndex(), -1);
    DoubleClick(At(list, 0, 200 - 40));
    EXPECT_EQ(list->GetEditIndex(), -1);
}

TEST_F(ListTest, HoverFollowsThePointerAndLeavesWithIt) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 3);
    Move(At(list, 0, kTextX));
    EXPECT_EQ(list->GetHoverItem(), 0);
    Move(At(list, 2, kTextX));
    EXPECT_EQ(list->GetHoverItem(), 2);
    // Point (300, 250) lies outside the list's 20..220 x 20..128 rectangle, so the hover index
    // must fall back to -1.
    Move({300, 250});
    EXPECT_EQ(list->GetHoverItem(), -1);
}

// Ten rows are 360 pixels in a 108-pixel view, so moving the selection down has to scroll.
TEST_F(ListTest, TheKeyboardMovesTheSelectionScrollsItIntoViewAndReportsIt) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 10);
    Click(At(list, 0, kTextX));
    // Clearing after the click leaves only the five code-1 notes caused by the arrow keys, each
    // with the new row in wParam.
    dlg.notifications.clear();
    for (int i = 0; i < 5; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 5);
    EXPECT_EQ(Notes(1).back(), (Note{1, 5, 0}));
    EXPECT_EQ(Notes(1).size(), 5u);
    // Row 5 must lie wholly inside the list's 20..128 band after scrolling.
    CRect row = list->GetItemRect(5);
    EXPECT_LE(row.bottom, 128);
    EXPECT_GE(row.top, 20);
    Key(VK_HOME);
    EXPECT_EQ(list->GetCurSel(), 0);
    // Home scrolls back so row 0 starts at the top, 20, and End then scrolls so row 9 ends exactly
    // at the bottom, 128.
    EXPECT_EQ(list->GetItemRect(0).top, 20);
    Key(VK_END);
    EXPECT_EQ(list->GetCurSel(), 9);
    EXPECT_EQ(list->GetItemRect(9).bottom, 128);
    Key(VK_UP);
    EXPECT_EQ(list->GetCurSel(), 8);
}

// The list is widened to 400 so that the long row's picture can reach the 300-pixel cap; with no
// row hovered there is no picture at all.
TEST_F(ListTest, TheDragPictureIsTheHoveredRowsTextAreaAtMostThreeHundredWide) {
    auto* list = Make<UserLightListBox>(CRect(20, 20, 420, 128));
    list->AddString(L"Short", 1L, L"");
    list->AddString(std::wstring(80, L'W').c_str(), 2L, L"");
    EXPECT_EQ(list->GetControlDropBitmap(), nullptr) << "nothing hovered, nothing to drag";
    for (int row : {0, 1}) {
        Move(At(list, row, 60));
        // The picture is held in a unique_ptr so each pass frees it.
        std::unique_ptr<Image> picture(list->GetControlDropBitmap());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(list->GetCurSel(), row) << "dragging selects the row";
        EXPECT_EQ(picture->Height(), 36);
        int text = MRender::GetTextBounds(FontSpec{Manager::GetFontName(), 17, 0}, DT_SINGLELINE,
                                          list->GetItemText(row))
                       .cx;
        // Width is the text width at font size 17 plus 30 and 10, capped at 300: a 200-pixel text
        // gives 240 and a 400-pixel text gives 300.
        EXPECT_EQ(picture->Width(), std::min(300, text + 30 + 10));
    }
}

TEST_F(ListTest, KeysReachOnlyTheFocusedList) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 3);
    list->SetCurSel(0);
    // The probe at (300, 200)-(350, 250) takes the keyboard focus when it is clicked.
    auto* other = dlg.AddProbe(50, CRect(300, 200, 350, 250));
    Click({320, 220});
    ASSERT_EQ(pm().GetFocusControl(), other);
    // Hovering does not move the focus, so VK_DOWN goes to the probe; the selection stays on row 0
    // and no code 1 is sent.
    Move(At(list, 1, kTextX));  // hovered, not focused
    Key(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_TRUE(Notes(1).empty());
}

}  // namespace
}  // namespace VKUI::test
