// Combo boxes: the drop-down window (size, place, closing), picking by mouse, keys and
// wheel, the item list, the editable combo.
#include "ControlsFixture.h"
#include "vkui/controls/CColorCombo.h"
#include "vkui/controls/CComboBoxList.h"
#include "vkui/controls/CComboBoxWnd.h"
#include "vkui/controls/MComboBox.h"
#include "vkui/controls/MComboBoxEdit.h"
#include "vkui/controls/MEdit.h"

namespace VKUI::test {
namespace {

// The combo's rectangle in dialog client coordinates: 150 wide and 30 high, with its top at 40 and
// its bottom at 70. The drop-down tests measure the popup against these edges.
const CRect kCombo(40, 40, 190, 70);

// Fixture that creates one combo as control id 85 on the shown dialog, with helpers for reaching
// its drop-down window and reading the picks it reports.
class ComboTest : public ControlTest {
protected:
    // Each item gets data 100 + index, so item 3 holds 103. The helper selects item 0 and
    // invalidates so that the next pumped paint includes the new control.
    MComboBox* Combo(int items, const wchar_t* cls = L"MComboBox") {
        auto* c = static_cast<MComboBox*>(dlg.CreateControl(cls, 85, kCombo, L"", 1, 1));
        for (int i = 0; i < items; ++i)
            c->AddItem((L"Item " + std::to_wstring(i)).c_str(), 100 + i);
        c->SetCurSel(0);
        pm().Invalidate();
        return c;
    }
    HWND Popup(MComboBox* c) {
        // Yields nullptr when the combo holds no drop-down object, so a test can check for the
        // popup without first knowing whether it is open.
        return c->GetDropDown() ? c->GetDropDown()->GetSafeHwnd() : nullptr;
    }
    // Client point of row i in the drop-down.
    CPoint Row(MComboBox* c, int i) {
        // The point is 20 pixels in from the row's left edge and at its vertical middle, so it
        // falls inside the row whatever the row's width.
        CRect r = c->GetDropDown()->GetList()->RowRect(i);
        return {r.left + 20, (r.top + r.bottom) / 2};
    }
    // Keeps, in arrival order, the wParam of every code-2 notification from id 85. The tests treat
    // that value as the picked index, so clicking row 3 gives {3}.
    std::vector<unsigned> Picks() const {
        std::vector<unsigned> out;
        for (const auto& n : dlg.notifications)
            if (n.id == 85 && n.code == 2)
                out.push_back(n.wParam);
        return out;
    }
};

// The name becomes the suffix of the generated test name, items is how many entries the combo
// gets, and height is the popup's expected height in pixels.
struct HeightCase {
    const char* name;
    int items, height;
};

class DropDownHeightTest : public ComboTest, public ::testing::WithParamInterface<HeightCase> {};

// The popup must be exactly as wide as the combo. Its top-left corner must sit at the combo's left
// edge, 2 pixels below its bottom, in screen coordinates.
TEST_P(DropDownHeightTest, FiveRowsAtMost) {
    MComboBox* c = Combo(GetParam().items);
    Click(kCombo.CenterPoint());
    ASSERT_TRUE(c->IsDropDownOpen());
    CRect r = platform->GetWindowRect(Popup(c));
    EXPECT_EQ(r.Height(), GetParam().height);
    EXPECT_EQ(r.Width(), kCombo.Width());
    CPoint below = dlg.ClientToScreen(CPoint(kCombo.left, kCombo.bottom + 2));
    EXPECT_EQ(r.TopLeft(), below) << "2 pixels under the combo";
}

// One item gives 42 and five items give 162, so four more rows add 120, or 30 per row. Eight items
// still give 162, so the popup stops growing at five rows.
INSTANTIATE_TEST_SUITE_P(Counts, DropDownHeightTest,
                         ::testing::Values(HeightCase{"One", 1, 42}, HeightCase{"Five", 5, 162},
                                           HeightCase{"Eight", 8, 162}),
                         [](const ::testing::TestParamInfo<HeightCase>& i) {
                             // The case name is used as the parameter suffix of each generated
                             // test, for example Counts/DropDownHeightTest.FiveRowsAtMost/Eight.
                             return std::string(i.param.name);
                         });

TEST_F(ComboTest, AnEmptyComboOpensNothing) {
    MComboBox* c = Combo(0);
    Click(kCombo.CenterPoint());
    EXPECT_FALSE(c->IsDropDownOpen());
}

// A work area only 200 high leaves too little room below the combo for the popup. The popup's
// bottom must then sit 2 pixels above the combo's top.
TEST_F(ComboTest, OpensAboveWhenTheScreenEndsBelow) {
    platform->SetWorkArea(CRect(0, 0, 1920, 200));  // the combo's bottom is at 170 on screen
    MComboBox* c = Combo(1);
    Click(kCombo.CenterPoint());
    CRect r = platform->GetWindowRect(Popup(c));
    EXPECT_EQ(r.bottom, dlg.ClientToScreen(CPoint(0, kCombo.top - 2)).y);
}

// While the list is open the popup holds activation. Clicking row 3 selects it and reports it
// once, and it also destroys the popup window and gives activation back to the dialog.
TEST_F(ComboTest, ClickOnARowPicksItAndCloses) {
    MComboBox* c = Combo(8);
    Click(kCombo.CenterPoint());
    HWND popup = Popup(c);
    ASSERT_TRUE(popup);
    EXPECT_EQ(platform->GetActiveWindow(), popup);
    platform->Click(popup, Row(c, 3));
    platform->Pump();
    EXPECT_EQ(c->GetCurSel(), 3);
    EXPECT_EQ(c->GetCurData(), 103);
    EXPECT_EQ(Picks(), (std::vector<unsigned>{3}));
    EXPECT_FALSE(c->IsDropDownOpen());
    EXPECT_FALSE(platform->IsWindow(popup));
    EXPECT_EQ(platform->GetActiveWindow(), hwnd) << "the dialog is active again";
}

// Alt+Down opens the focused combo. Four Downs then move the highlight from 2 to 6, which lies
// past the five rows the popup shows, so the list must have scrolled. Enter picks the highlighted
// row.
TEST_F(ComboTest, KeysMoveTheHighlightAndEnterPicks) {
    MComboBox* c = Combo(8);
    c->SetCurSel(2);
    Tab();
    ASSERT_EQ(pm().GetFocusControl(), c);
    Chord({VK_MENU}, VK_DOWN);
    ASSERT_TRUE(c->IsDropDownOpen());
    CComboBoxList* list = c->GetDropDown()->GetList();
    EXPECT_EQ(list->GetHover(), 2) << "the highlight starts on the selection";
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(list->GetHover(), 6);
    EXPECT_GT(list->GetScrollOffset(), 0) << "scrolled to keep the highlight in view";
    Key(VK_RETURN);
    EXPECT_EQ(c->GetCurSel(), 6);
    EXPECT_EQ(Picks(), (std::vector<unsigned>{6}));
    EXPECT_FALSE(c->IsDropDownOpen());
}

// Pressing Escape after moving the highlight closes the list, and so does a click elsewhere in the
// dialog. Neither sends a pick, and the selection stays at 0.
TEST_F(ComboTest, EscapeAndOutsideClicksCloseWithoutPicking) {
    MComboBox* c = Combo(4);
    Click(kCombo.CenterPoint());
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_FALSE(c->IsDropDownOpen());
    Click(kCombo.CenterPoint());
    ASSERT_TRUE(c->IsDropDownOpen());
    HWND popup = Popup(c);
    Click({350, 250});  // elsewhere in the dialog
    EXPECT_FALSE(platform->IsWindow(popup));
    EXPECT_FALSE(c->IsDropDownOpen());
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(c->GetCurSel(), 0);
}

// Clicks on the combo toggle it. A click while the list is open closes it without opening it
// again.
TEST_F(ComboTest, ClickOnTheOpenComboOnlyClosesIt) {
    MComboBox* c = Combo(4);
    Click(kCombo.CenterPoint());
    ASSERT_TRUE(c->IsDropDownOpen());
    Click(kCombo.CenterPoint());
    EXPECT_FALSE(c->IsDropDownOpen());
    Click(kCombo.CenterPoint());
    EXPECT_TRUE(c->IsDropDownOpen()) << "the next click opens it again";
}

// A wheel delta of -240, two notches, scrolls down by 60 pixels, which is two 30-pixel rows. After
// that scroll, the same point over row 1 now hits row 3.
TEST_F(ComboTest, WheelScrollsALongList) {
    MComboBox* c = Combo(8);
    Click(kCombo.CenterPoint());
    HWND popup = Popup(c);
    CComboBoxList* list = c->GetDropDown()->GetList();
    CPoint p = Row(c, 1);
    platform->MouseMove(popup, p);
    platform->Wheel(popup, p, -240);
    platform->Pump();
    EXPECT_EQ(list->GetScrollOffset(), 60) << "two rows";
    EXPECT_EQ(list->RowAt(p), 3);
    // Five notches up is more than the 60-pixel offset, and the offset stops at 0.
    platform->Wheel(popup, p, 600);
    platform->Pump();
    EXPECT_EQ(list->GetScrollOffset(), 0);
}

// On a closed combo with focus, each arrow key selects and notifies at once. The third Down at the
// last item sends nothing, so the picks are 1, 2, 1.
TEST_F(ComboTest, ArrowKeysOnAClosedComboSelectAtOnce) {
    MComboBox* c = Combo(3);
    Tab();
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN);  // already the last
    Key(VK_UP);
    EXPECT_EQ(Picks(), (std::vector<unsigned>{1, 2, 1}));
    EXPECT_FALSE(c->IsDropDownOpen());
}

// Index -1 appends and returns 3, and an index past the end returns -1. Inserting at 0 in front of
// selection 2 moves the selection to 3, and deleting index 0 moves it back. Deleting the selected
// item leaves no selection.
TEST_F(ComboTest, ItemListKeepsTheSelectionOnItsItem) {
    MComboBox* c = Combo(3);  // Item 0..2, selection 0
    EXPECT_EQ(c->InsertItem(-1, L"last", 9), 3);
    EXPECT_EQ(c->InsertItem(9, L"bad"), -1);
    c->SetCurSel(2);
    EXPECT_EQ(c->InsertItem(0, L"first", 7), 0);
    EXPECT_EQ(c->GetCurSel(), 3) << "still on Item 2";
    EXPECT_TRUE(c->DeleteItem(0));
    EXPECT_EQ(c->GetCurSel(), 2);
    // SetCurSel returns the selection it leaves in place, which is still 2 when 99 is out of
    // range.
    EXPECT_EQ(c->SetCurSel(99), 2) << "out of range changes nothing";
    EXPECT_EQ(c->SelectData(9), 3);
    EXPECT_EQ(c->GetItemText(3), L"last");
    EXPECT_TRUE(c->DeleteItem(3));
    EXPECT_EQ(c->GetCurSel(), -1);
    EXPECT_FALSE(c->DeleteItem(3));
    // After the inserts and deletes the list is Item 0..2 again, so data 101 is found at index 1.
    EXPECT_EQ(c->FindData(101), 1);
    MControl::InspectState s;
    c->SetCurSel(1);
    c->Inspect(s);
    EXPECT_EQ(s.text, L"Item 1");
    EXPECT_EQ(s.selected, 1);
}

// Typing replaces the text without opening the list, and the selection becomes -1. The field's
// change code 26 arrives under the combo's id 85. With no selection, Down selects the first item.
// A row picked in the popup fills the field.
TEST_F(ComboTest, EditableComboTakesTypedTextAndPicks) {
    auto* c = static_cast<MComboBoxEdit*>(Combo(3, L"MComboBoxEdit"));
    EXPECT_EQ(c->GetEditText(), L"Item 0") << "the selection's text";
    // x = 60 is 20 pixels into the combo, away from the arrow part at the right end.
    Click({60, 55});  // in the text part
    Chord({VK_CONTROL}, 'A');
    Type(L"custom");
    EXPECT_EQ(c->GetEditText(), L"custom");
    EXPECT_EQ(c->GetCurSel(), -1) << "typed text is no item";
    EXPECT_FALSE(c->IsDropDownOpen());
    EXPECT_EQ(Codes(85).back(), 26u) << "the field's change, with the combo's id";
    Key(VK_DOWN);
    EXPECT_EQ(c->GetEditText(), L"Item 0") << "Down from no selection picks the first";
    // Ten pixels in from the right edge lands on the arrow part, which opens the list.
    Click({kCombo.right - 10, 55});  // the arrow part
    ASSERT_TRUE(c->IsDropDownOpen());
    platform->Click(Popup(c), Row(c, 2));
    platform->Pump();
    EXPECT_EQ(c->GetEditText(), L"Item 2");
}

// Until a colour is selected, the combo reports kNoColour. SelectColor returns the index it
// matched, which is 1 for Blue. After a repaint, the pixel 10 in and 15 down must be near pure
// blue.
TEST_F(ComboTest, ColourComboShowsAndReturnsItsColours) {
    auto* c = new CColorCombo(&dlg, 86, kCombo);
    Add(c);
    c->AddColor(RGB(255, 0, 0), L"Red");
    c->AddColor(RGB(0, 0, 255), L"Blue");
    EXPECT_EQ(c->GetCurColor(), ComboItem::kNoColour);
    EXPECT_EQ(c->SelectColor(RGB(0, 0, 255)), 1);
    EXPECT_EQ(c->GetCurColor(), RGB(0, 0, 255));
    pm().Invalidate();
    EXPECT_TRUE(Near(Pixel(kCombo.left + 10, kCombo.top + 15), 0x0000FF)) << "the swatch";
}

}  // namespace
}  // namespace VKUI::test
