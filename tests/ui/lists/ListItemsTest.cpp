// The list's items and selection: insertion and its return values, selection, deletion,
// lookups, checks, the scroll bar and the wheel, and the factory names of the family.
#include "ListFixture.h"
#include "vkui/controls/CScrollVertical.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI::test {
namespace {

// Insertion table: how many rows are filled first, the index passed (-1 appends), the expected
// return, and where "New" is found afterwards.
struct InsertCase {
    const char* name;
    int initial;
    int index;
    int result;
    int position;  // where "New" lands (-1: nowhere)
};

class ListInsertTest : public ListTest, public ::testing::WithParamInterface<InsertCase> {};

// On success InsertString returns the new last index, not the insert position: inserting at 0 into
// three rows returns 3 while "New" sits at row 0. A refused index returns -1 and leaves the count
// unchanged.
TEST_P(ListInsertTest, InsertStringReturnsTheLastIndexOrMinusOne) {
    auto* list = Make<UserLightListBox>();
    Fill(list, GetParam().initial);
    EXPECT_EQ(list->InsertString(GetParam().index, L"New", L"", 7), GetParam().result);
    EXPECT_EQ(list->FindString(L"New"), GetParam().position);
    EXPECT_EQ(list->GetItemCount(), GetParam().initial + (GetParam().position >= 0 ? 1 : 0));
}

// Accepted indices are -1 and 0..count-1. An index equal to the count is refused, so index 0 on an
// empty list fails and only -1 can add the first row.
INSTANTIATE_TEST_SUITE_P(Indices, ListInsertTest,
                         ::testing::Values(InsertCase{"AppendToEmpty", 0, -1, 0, 0},
                                           InsertCase{"IndexZeroOnEmpty", 0, 0, -1, -1},
                                           InsertCase{"Append", 3, -1, 3, 3},
                                           InsertCase{"First", 3, 0, 3, 0},
                                           InsertCase{"BeforeLast", 3, 2, 3, 2},
                                           InsertCase{"OnePastTheEnd", 3, 3, -1, -1},
                                           InsertCase{"FarPastTheEnd", 3, 5, -1, -1},
                                           InsertCase{"BelowMinusOne", 3, -2, -1, -1}),
                         [](const ::testing::TestParamInfo<InsertCase>& i) {
                             return std::string(i.param.name);
                         });

// The two-argument AddString stores its number as the row's image index, and the three-argument
// form sets the data and the icon; each form returns the new row's index.
TEST_F(ListTest, AddStringFormsAppendAndKeepDataIconAndImageIndex) {
    auto* list = Make<CRecordList>();
    EXPECT_EQ(list->AddString(L"Press A", 0), 0);
    EXPECT_EQ(list->AddString(L"Delay 10 ms", 2), 1);
    EXPECT_EQ(list->AddString(L"Icon row", 55L, L"row_icon.png"), 2);
    EXPECT_EQ(list->GetItemImageIndex(1), 2);
    EXPECT_EQ(list->GetItemData(2), 55L);
    // FindItemData returns the first row holding the value, or -1 when no row does.
    EXPECT_EQ(list->FindItemData(55L), 2);
    EXPECT_EQ(list->FindItemData(56L), -1);
    EXPECT_EQ(list->FindString(L"Delay 10"), -1) << "only exact matches";
}

// Selection table, starting from row 1 selected: the index passed, the expected return, and the
// selection afterwards.
struct SelCase {
    const char* name;
    int index;
    int result;
    int selection;  // after; starting from row 1 selected
};

class ListSelTest : public ListTest, public ::testing::WithParamInterface<SelCase> {};

// SetCurSel returns 1 for -1, which clears the selection, and for 0..count-1. Any other index
// returns 0 and leaves row 1 selected, so with three rows both 3 and -2 are refused.
TEST_P(ListSelTest, SetCurSelAcceptsMinusOneToTheLastRow) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 3);
    ASSERT_EQ(list->SetCurSel(1), 1);
    EXPECT_EQ(list->SetCurSel(GetParam().index), GetParam().result);
    EXPECT_EQ(list->GetCurSel(), GetParam().selection);
}

INSTANTIATE_TEST_SUITE_P(Indices, ListSelTest,
                         ::testing::Values(SelCase{"MinusOneClears", -1, 1, -1},
                                           SelCase{"Unchanged", 1, 1, 1}, SelCase{"Last", 2, 1, 2},
                                           SelCase{"Count", 3, 0, 1},
                                           SelCase{"BelowMinusOne", -2, 0, 1}),
                         [](const ::testing::TestParamInfo<SelCase>& i) {
                             return std::string(i.param.name);
                         });

// Fill gives the rows data 100, 101 and 102. Setting row 2 to 101 makes two rows share it, and the
// first of them, row 1, is chosen. SetCurData returns that row, or -1 with the selection kept.
TEST_F(ListTest, SetCurDataSelectsTheFirstRowWithTheData) {
    auto* list = Make<LightListBox>();
    Fill(list, 3);
    list->SetItemData(2, 101);
    EXPECT_EQ(list->SetCurData(101), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->SetCurData(999), -1);
    EXPECT_EQ(list->GetCurSel(), 1) << "an unknown value leaves the selection";
}

// Inserting at 0 shifts the selected row from index 1 to 2, and the selection moves with the row.
TEST_F(ListTest, InsertingAboveTheSelectionKeepsTheSameRowSelected) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 3);
    list->SetCurSel(1);
    list->InsertString(0, L"Top", L"", 0);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(list->GetItemText(2), L"Row 1");
}

// Five rows (180 pixels) overflow the 108-pixel list, so the bar is shown; after one delete, four
// rows (144 pixels) still overflow.
TEST_F(ListTest, DeletingClearsHoverAndSelection) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 5);
    list->SetCurSel(3);
    Move(At(list, 1, 60));
    ASSERT_EQ(list->GetHoverItem(), 1);
    // Index 5 is past the last row, and -1 is refused as well; both return 0.
    EXPECT_EQ(list->DeleteItem(5), 0);
    EXPECT_EQ(list->DeleteItem(-1), 0);
    EXPECT_EQ(list->GetCurSel(), 3) << "a refused delete changes nothing";
    // A successful delete returns 1 and clears both the selection and the hover, even though the
    // deleted row was neither.
    EXPECT_EQ(list->DeleteItem(0), 1);
    EXPECT_EQ(list->GetItemText(0), L"Row 1");
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(list->GetHoverItem(), -1);
    ASSERT_TRUE(list->GetScrollVertical()->IsVisible());
    // Emptying the list returns 1, hides the bar and makes the visible range -1 to -1.
    EXPECT_EQ(list->DeleteAllItems(), 1);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_FALSE(list->GetScrollVertical()->IsVisible());
    int first = 0, last = 0;
    list->GetVisibleRange(first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

// After row 1's text is changed, swapping rows 0 and 1 moves text and data together, so row 0 then
// holds "Changed" with data 101. Rows out of range give empty text and data 0, setters return 0,
// and the item rectangle is empty.
TEST_F(ListTest, ModifySwapAndBadIndices) {
    auto* list = Make<VKListBox>();
    Fill(list, 3);
    EXPECT_EQ(list->ModifyItemString(1, L"Changed"), 1);
    EXPECT_EQ(list->ModifyItemString(3, L"x"), 0);
    EXPECT_EQ(list->SwapItem(0, 1), 1);
    EXPECT_EQ(list->GetItemText(0), L"Changed");
    EXPECT_EQ(list->GetItemData(0), 101);
    EXPECT_EQ(list->SwapItem(0, 3), 0);
    EXPECT_EQ(list->GetItemText(7), L"");
    EXPECT_EQ(list->GetItemData(-1), 0);
    EXPECT_EQ(list->SetItemData(9, 1), 0);
    EXPECT_TRUE(list->GetItemRect(3).IsRectEmpty());
}

// Fill gives row 2 data 102, so SetDataCheck(102) checks row 2; unknown data or an index past the
// end returns 0. ResetAllItemsCheck(0) then clears every row's check.
TEST_F(ListTest, ChecksByIndexByDataAndAll) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 3);
    EXPECT_EQ(list->SetItemCheck(1, 1), 1);
    EXPECT_EQ(list->SetItemCheck(3, 1), 0);
    EXPECT_EQ(list->SetDataCheck(102, 1), 1);
    EXPECT_EQ(list->SetDataCheck(999, 1), 0);
    EXPECT_EQ(list->GetItemCheck(0), 0);
    EXPECT_EQ(list->GetItemCheck(2), 1);
    list->ResetAllItemsCheck(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->GetItemCheck(i), 0);
}

// ---- Scroll bar and wheel ----------------------------------------------------------------------

struct FitCase {
    const char* name;
    int rows;
    bool bar;
};

class ListFitTest : public ListTest, public ::testing::WithParamInterface<FitCase> {};

// The bar shows only when rows * 36 exceeds 108, so three rows that exactly fill the list show no
// bar. Its range is the full row height whether or not it is shown, and OnScroll returns 1 and
// moves the offset only when the rows overflow.
TEST_P(ListFitTest, TheBarShowsExactlyWhenTheRowsAreTallerAndOnlyThenTheWheelScrolls) {
    auto* list = Make<UserLightListBox>();
    Fill(list, GetParam().rows);
    CScrollVertical* bar = list->GetScrollVertical();
    EXPECT_EQ(bar->IsVisible() != 0, GetParam().bar);
    EXPECT_EQ(bar->GetScrollMaxRange(), 36 * GetParam().rows);
    // The bar takes x 215..220, the right 5 pixels of the list, over its full height.
    EXPECT_EQ(bar->GetRect(), CRect(215, 20, 220, 128)) << "5 pixels wide on the right";
    EXPECT_EQ(list->OnScroll(1, 1, At(list, 0, 60)), GetParam().bar ? 1 : 0);
    EXPECT_EQ(list->GetScrollOffset() > 0, GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(Rows, ListFitTest,
                         ::testing::Values(FitCase{"Fewer", 2, false},
                                           FitCase{"ExactlyAsManyAsFit", 3, false},
                                           FitCase{"OneMore", 4, true}, FitCase{"Many", 10, true}),
                         [](const ::testing::TestParamInfo<FitCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(ListTest, TheWheelMovesTenStepsPerNotchAndStopsAtTheEnds) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 10);  // 360 pixels of rows in 108: overflow 252, range 360
    CPoint p = At(list, 0, 60);
    platform->Wheel(hwnd, p, -120);
    platform->Pump();
    // One notch down (-120) moves the bar position by 100 out of the 360 range.
    EXPECT_EQ(list->GetScrollVertical()->GetScrollCurrentPos(), 100);
    // The offset scales the position to the overflow: 252 * 100 / 360 = 70 pixels.
    EXPECT_EQ(list->GetScrollOffset(), 252 * 100 / 360);
    int first = 0, last = 0;
    list->GetVisibleRange(first, last);
    // With a 70-pixel offset row 0 spans -50..-14 and is hidden. Row 4 starts at 20 + 144 - 70 =
    // 94 and is partly shown, while row 5 would start at 130, below the bottom at 128.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 4);
    // Row 1's top: 20 + 36 - 70 = -14.
    EXPECT_EQ(list->GetItemRect(1).top, 20 + 36 - 70);
    // Six more notches would reach 700, which is clamped to the end of the 360 range.
    for (int i = 0; i < 6; ++i)
        platform->Wheel(hwnd, p, -120);
    platform->Pump();
    EXPECT_EQ(list->GetScrollVertical()->GetScrollCurrentPos(), 360);
    EXPECT_EQ(list->GetItemRect(9).bottom, 128) << "the last row ends at the list's bottom";
    platform->Wheel(hwnd, p, 120);
    platform->Pump();
    // One notch up from 360 leaves 260.
    EXPECT_EQ(list->GetScrollVertical()->GetScrollCurrentPos(), 260);
}

TEST_F(ListTest, TheRowsFitAgainAfterTheListGrows) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 4);
    // 144 is the whole range of four rows (4 * 36).
    list->GetScrollVertical()->SetScrollCurrentPos(144);
    ASSERT_GT(list->GetScrollOffset(), 0);
    // At 180 pixels high the list holds all 144 pixels of rows, so the bar hides and the offset
    // returns to 0.
    list->SetRect(CRect(20, 20, 220, 200));
    EXPECT_FALSE(list->GetScrollVertical()->IsVisible());
    EXPECT_EQ(list->GetScrollOffset(), 0);
    EXPECT_EQ(list->GetItemRect(0).top, 20);
    EXPECT_EQ(list->GetItemRect(0).right, 220) << "rows take the bar's width back";
}

// ---- Factory -----------------------------------------------------------------------------------

TEST_F(ListTest, TheFactoryMakesEachMemberUnderItsName) {
    // Each name must produce a control that reports the same class name and is an MListBox. Each
    // one is removed before the next is created.
    for (const wchar_t* name : {L"MListBox", L"CRecordList", L"VKListBox", L"LightListBox",
                                L"UserLightListBox", L"MusicListBox"}) {
        MControl* c = pm().CreateControl(&dlg, name, 70, kListRect, L"", 1, 1);
        ASSERT_NE(c, nullptr) << std::wstring(name).size();
        EXPECT_STREQ(c->GetClassNameW(), name);
        EXPECT_NE(dynamic_cast<MListBox*>(c), nullptr);
        pm().RemoveControl(c);
    }
}

}  // namespace
}  // namespace VKUI::test
