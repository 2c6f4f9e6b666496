// What the list members draw: icon frames by row state, button frames, the selection mark,
// text colours, and rows clipped to the list when scrolled.
#include "ListFixture.h"

namespace VKUI::test {
namespace {

// Whether any pixel of the box is within a small distance of the colour.
bool AnyPixelNear(ControlTest& t, const CRect& box, std::uint32_t colour,
                  const std::function<std::uint32_t(int, int)>& pixel) {
    (void)t;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (Near(pixel(x, y), colour))
                return true;
    return false;
}

class ListDrawTest : public ListTest {
protected:
    std::function<std::uint32_t(int, int)> Pixels() {
        platform->Pump();
        return [this](int x, int y) { return platform->Pixel(hwnd, x, y) & 0xFFFFFF; };
    }
    int RowTop(MListBox* list, int row) { return list->GetItemRect(row).top; }
};

TEST_F(ListDrawTest, UserLightRowsShowIconAndButtonFramesByState) {
    auto* list = Make<UserLightListBox>();
    list->SetDelBtnImage(L"btn_del.png");
    list->SetEditBtnImage(L"btn_edit.png");
    list->SetImportBtnImage(L"btn_import.png");
    Fill(list, 3);
    list->SetItemCheck(1, 1);
    Move(At(list, 2, 60));
    auto px = Pixels();
    // Icon at x = 10 of the row, 20 x 20, centred: frame 0, 1 (checked), 2 (hovered).
    EXPECT_PRED2(Near, px(20 + 12, RowTop(list, 0) + 18), kIconNormal);
    EXPECT_PRED2(Near, px(20 + 12, RowTop(list, 1) + 18), kIconChecked);
    EXPECT_PRED2(Near, px(20 + 12, RowTop(list, 2) + 18), kIconHover);
    // Buttons on every row: frame 1 on the hovered row.
    EXPECT_PRED2(Near, px(20 + 186, RowTop(list, 0) + 18), kDelNormal);
    EXPECT_PRED2(Near, px(20 + 186, RowTop(list, 2) + 18), kDelHover);
    EXPECT_PRED2(Near, px(20 + 164, RowTop(list, 2) + 18), kEditHover);
    EXPECT_PRED2(Near, px(20 + 142, RowTop(list, 1) + 18), kImportNormal);
    // Text: highlight colour on the checked row, the text colour on a plain one.
    CRect text0(20 + 36, RowTop(list, 0), 20 + 120, RowTop(list, 0) + 36);
    CRect text1(20 + 36, RowTop(list, 1), 20 + 120, RowTop(list, 1) + 36);
    EXPECT_TRUE(AnyPixelNear(*this, text0, 0x141414, px));
    EXPECT_FALSE(AnyPixelNear(*this, text0, 0x39A5FF, px));
    EXPECT_TRUE(AnyPixelNear(*this, text1, 0x39A5FF, px));
    platform->SavePng(hwnd, ::testing::TempDir() + "userlight_list.png");
}

TEST_F(ListDrawTest, LightRowsShowTheirIconAtThirtySixAndTheSelectionMark) {
    auto* list = Make<LightListBox>();
    list->SetImage(L"mark.png", 2);
    Fill(list, 3);
    list->SetCurSel(1);
    Move(At(list, 2, 100));
    auto px = Pixels();
    EXPECT_PRED2(Near, px(20 + 46, RowTop(list, 0) + 18), kIconNormal);
    EXPECT_PRED2(Near, px(20 + 46, RowTop(list, 1) + 18), kIconHover) << "frame 2: selected";
    EXPECT_PRED2(Near, px(20 + 46, RowTop(list, 2) + 18), kIconChecked) << "frame 1: hovered";
    EXPECT_PRED2(Near, px(20 + 24, RowTop(list, 0) + 18), kMarkOff);
    EXPECT_PRED2(Near, px(20 + 24, RowTop(list, 1) + 18), kMarkOn);
}

TEST_F(ListDrawTest, VKRowsShowTheirButtonsOnlyWhileHovered) {
    auto* list = Make<VKListBox>();
    list->SetDelBtnImage(L"btn_del.png");
    list->SetEditBtnImage(L"btn_edit.png");
    Fill(list, 3);
    Move(At(list, 1, 186));
    auto px = Pixels();
    EXPECT_PRED2(Near, px(20 + 186, RowTop(list, 1) + 18), kDelHover) << "under the pointer";
    EXPECT_PRED2(Near, px(20 + 164, RowTop(list, 1) + 18), kEditNormal);
    EXPECT_FALSE(Near(px(20 + 186, RowTop(list, 0) + 18), kDelNormal));
    EXPECT_FALSE(Near(px(20 + 186, RowTop(list, 0) + 18), kDelHover));
}

TEST_F(ListDrawTest, ScrolledRowsAreDrawnWhereTheyAreAndClippedToTheList) {
    auto* list = Make<UserLightListBox>();
    Fill(list, 10);
    list->GetScrollVertical()->SetScrollCurrentPos(100);  // offset 70
    list->UpdateControl(1, 0);
    auto px = Pixels();
    int top2 = 20 + 72 - 70;
    ASSERT_EQ(RowTop(list, 2), top2);
    EXPECT_PRED2(Near, px(20 + 12, top2 + 18), kIconNormal);
    // Row 1's icon lies above the list (y -6..14): nothing of it shows outside.
    EXPECT_PRED2(Near, px(20 + 12, 10), 0xFFFFFF);
    EXPECT_PRED2(Near, px(20 + 12, 19), 0xFFFFFF);
    // The bar's track is the list's right 5 pixels; rows stop before it.
    EXPECT_EQ(list->GetItemRect(2).right, 215);
}

TEST_F(ListDrawTest, MissingPicturesDrawTheRowsWithoutThem) {
    auto* list = Make<UserLightListBox>();
    list->SetDelBtnImage(L"no_such_button.png");
    list->SetImage(L"no_such_mark.png", 2);
    list->AddString(L"No icon", 1L, L"no_such_icon.png");
    list->AddString(L"Second", 2L, L"");
    list->SetCurSel(0);
    auto px = Pixels();
    EXPECT_TRUE(list->GetDelBtnRect().IsRectEmpty());
    CRect text(20 + 16, RowTop(list, 0), 20 + 150, RowTop(list, 0) + 36);
    EXPECT_TRUE(AnyPixelNear(*this, text, 0x141414, px)) << "the text still shows";
    Click(At(list, 0, 186));
    EXPECT_EQ(Notes(1).back().lParam, 0) << "no picture, no button";
}

}  // namespace
}  // namespace VKUI::test
