// The keyboard view's pointer and keyboard input: clicks on keys and on empty space, frame
// selection with its threshold, Ctrl, right-button frames and the keyboard's own navigation.
#include "KbviewFixture.h"
#include "app/device/KeyCodes.h"

namespace VKUI::test {
namespace {

using vekora::DeviceModel;

// The key codes used below; the Item and KeyCentre lookups go by these codes, not by index.
constexpr unsigned kEsc = 41, kOne = 30, kTwo = 31, kThree = 32, kQ = 20, kA = 4;

class KeyboardInputTest : public KbTest {
protected:
    void SetUp() override {
        KbTest::SetUp();
        // The 61-key layout; SetUp stops the test if the view or its key count is wrong.
        view = AddKeyboard(DeviceModel::K61);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->GetItemCount(), 61);
    }
    // A client point at (x, y) in view coordinates.
    CPoint At(int x, int y) const { return {view->GetRect().left + x, view->GetRect().top + y}; }
    VekoraKeyboardCtrl* view = nullptr;
};

// The view's client rect comes from filling the layout. Esc spans 9..51 by 15..56 in view
// coordinates, and code 175 sits at index 60.
TEST_F(KeyboardInputTest, LayoutKeysKeepTheirViewCoordinates) {
    // The layout routine resets the key offset, so the rectangles are the layout's own.
    EXPECT_EQ(view->GetRect(), CRect(225, 175, 885, 410));
    EXPECT_EQ(Item(view, kEsc)->rect, CRect(9, 15, 51, 56));
    EXPECT_EQ(Item(view, kEsc)->name, L"Esc");
    EXPECT_EQ(Item(view, kEsc)->desc, L"Esc");
    EXPECT_EQ(Item(view, 175)->index, 60) << "Fn is the last key of the 61-key layout";
}

TEST_F(KeyboardInputTest, AddKeyItemOffsetsByTheKeyPositionAndFillsTheItem) {
    // A view with no parent starts with key position (50, 40). AddKeyItem offsets each rect by
    // that position: (0, 0, 40, 40) becomes (50, 40, 90, 80). After SetKeyPosition(5, 6), (10, 0,
    // 50, 40) becomes (15, 6, 55, 46).
    VekoraKeyboardCtrl own(nullptr, 7, CRect(0, 0, 300, 100));
    EXPECT_EQ(own.GetKeyPosition(), CPoint(50, 40));
    EXPECT_EQ(own.AddKeyItem(L"Esc", L"Escape", 41, CRect(0, 0, 40, 40)), 0);
    own.SetKeyPosition(5, 6);
    EXPECT_EQ(own.AddKeyItem(L"F1", L"", 58, CRect(10, 0, 50, 40)), 1);
    std::vector<KEY_INFO*> items = own.GetKeyItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->rect, CRect(50, 40, 90, 80));
    EXPECT_EQ(items[1]->rect, CRect(15, 6, 55, 46));
    EXPECT_EQ(items[0]->desc, L"Escape");
    EXPECT_TRUE(items[0]->tip1.empty() && items[0]->tip2.empty());
    EXPECT_EQ(items[0]->checked, 0);
    EXPECT_EQ(items[0]->color, 0u);
    own.ClearItem();
    EXPECT_EQ(own.GetItemCount(), 0);
}

struct ClickCase {
    // at is in view coordinates; index and key are the expected wParam and lParam, and -1 with 0
    // where no key is hit.
    const char* name;
    CPoint at;  // view coordinates
    int index;
    unsigned long key;
};

class KeyboardClickTest : public KeyboardInputTest,
                          public ::testing::WithParamInterface<ClickCase> {};

TEST_P(KeyboardClickTest, PressAndReleaseReportTheKeyUnderThePointer) {
    const ClickCase& c = GetParam();
    // Q is checked first, so the last check can show that the click cleared it.
    view->SetKeyCheck(kQ, 1);
    Click(At(c.at.x, c.at.y));
    EXPECT_EQ(Notes(49), (std::vector<Note>{{1, c.index, static_cast<long>(c.key)},
                                            {2, c.index, static_cast<long>(c.key)}}));
    EXPECT_EQ(view->GetCurrentItem(), c.index);
    EXPECT_EQ(view->GetCurrentKeyValue(), c.key);
    EXPECT_TRUE(Checked(view).empty()) << "a click without Ctrl clears the selection";
}

// (30, 35) lies in Esc, and (116, 35) in key 2 at index 2. (3, 3) lies left of Esc's 9 and above
// its 15. (300, 230) lies in the view's 235 rows but below every key; both of these still send
// codes 1 and 2, with index -1 and key 0.
INSTANTIATE_TEST_SUITE_P(Points, KeyboardClickTest,
                         ::testing::Values(ClickCase{"Esc", {30, 35}, 0, kEsc},
                                           ClickCase{"Two", {116, 35}, 2, kTwo},
                                           ClickCase{"EmptyCorner", {3, 3}, -1, 0},
                                           ClickCase{"GapBelowKeys", {300, 230}, -1, 0}),
                         [](const ::testing::TestParamInfo<ClickCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(KeyboardInputTest, CtrlClickKeepsTheFrameSelectedKeys) {
    // Q and A are checked first; holding Ctrl keeps them checked, in view order, while Esc becomes
    // the current key.
    view->SetKeyCheck(kQ, 1);
    view->SetKeyCheck(kA, 1);
    platform->KeyDown(VK_CONTROL);
    Click(KeyCentre(view, kEsc));
    platform->KeyUp(VK_CONTROL);
    EXPECT_EQ(Checked(view), (std::vector<unsigned long>{kQ, kA}));
    EXPECT_EQ(view->GetCurrentKeyValue(), kEsc);
}

struct DragCase {
    // from is the press point and to the move point, both in view coordinates. dragging is the
    // expected IsDragging, and checked the expected checked codes mid-drag and after the release.
    const char* name;
    CPoint from, to;  // view coordinates
    bool dragging;
    std::vector<unsigned long> checked;
};

class KeyboardDragTest : public KeyboardInputTest,
                         public ::testing::WithParamInterface<DragCase> {};

TEST_P(KeyboardDragTest, FrameSelectsTheKeysItTouches) {
    const DragCase& c = GetParam();
    // A is checked before the press, so the cases show that the press clears it.
    view->SetKeyCheck(kA, 1);
    Down(At(c.from.x, c.from.y));
    platform->MouseMove(hwnd, At(c.to.x, c.to.y));
    platform->Pump();
    EXPECT_EQ(view->IsDragging(), c.dragging);
    EXPECT_EQ(Checked(view), c.checked);
    Up(At(c.to.x, c.to.y));
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(Checked(view), c.checked) << "the selection stays after the release";
    // Exactly two notifications, whether or not a frame ran, and the second is always the release
    // code 2.
    ASSERT_EQ(Notes(49).size(), 2u);
    EXPECT_EQ(Notes(49)[1].code, 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, KeyboardDragTest,
    ::testing::Values(
        // 20 pixels is not a drag: nothing is selected (the press cleared the selection).
        DragCase{"TwentyPixels", {20, 25}, {40, 25}, false, {}},
        DragCase{"TwentyPixelsDown", {20, 25}, {20, 45}, false, {}},
        // Esc, 1 and 2 lie in the frame's 80 x 10 pixels; 3 starts at 138.
        DragCase{"ThreeKeys", {20, 25}, {100, 35}, true, {kEsc, kOne, kTwo}},
        // Wide enough but under 6 pixels high: an empty frame selects nothing.
        DragCase{"FlatFrame", {20, 25}, {100, 28}, true, {}}),
    [](const ::testing::TestParamInfo<DragCase>& i) { return std::string(i.param.name); });

// The frame runs from the press point to the latest pointer position in client coordinates. A
// further 45-pixel move still extends it, which shows the threshold only applies to starting the
// drag.
TEST_F(KeyboardInputTest, TheFrameFollowsThePointerOnceTheDragStarted) {
    Down(At(20, 25));
    platform->MouseMove(hwnd, At(100, 35));
    platform->Pump();
    ASSERT_EQ(Checked(view).size(), 3u);
    // A small further move (under the threshold) still grows the frame to key 3.
    platform->MouseMove(hwnd, At(145, 35));
    platform->Pump();
    EXPECT_EQ(Checked(view), (std::vector<unsigned long>{kEsc, kOne, kTwo, kThree}));
    EXPECT_EQ(view->GetFrameRect(),
              CRect(At(20, 25).x, At(20, 25).y, At(145, 35).x, At(145, 35).y));
    Up(At(145, 35));
}

// Button 3 is the right button. A right-button frame checks the same 3 keys and reports only code
// 24 with zeros. A right click on Q sends a single code 5 with index 15, and unlike the left
// button, no press code 1.
TEST_F(KeyboardInputTest, RightButtonFrameSendsTwentyFourAndRightClickFive) {
    Down(At(20, 25), 3);
    platform->MouseMove(hwnd, At(100, 35));
    platform->Pump();
    Up(At(100, 35), 3);
    platform->AdvanceTime(1000);
    EXPECT_EQ(Checked(view).size(), 3u);
    Click(KeyCentre(view, kQ), 3);
    EXPECT_EQ(Notes(49), (std::vector<Note>{{24, 0, 0}, {5, 15, kQ}}));
    EXPECT_EQ(Checked(view).size(), 3u) << "a right click keeps the selection";
}

TEST_F(KeyboardInputTest, SetDownPointEndsTheDragAndFrameSelectCanBeSwitchedOff) {
    Down(At(20, 25), 3);
    platform->MouseMove(hwnd, At(100, 35));
    platform->Pump();
    ASSERT_TRUE(view->IsDragging());
    // Resetting the down point stops the running frame, so the release is reported as a right
    // click on key 2 at (100, 35).
    view->SetDownPoint(CPoint());
    EXPECT_FALSE(view->IsDragging());
    Up(At(100, 35), 3);
    EXPECT_EQ(Notes(49), (std::vector<Note>{{5, 2, kTwo}})) << "no frame was running";

    dlg.notifications.clear();
    view->EnableFrameSelect(0);
    // Clears the 3 checks left by the right-button frame.
    view->ResetAllItemCheck(0);
    view->SetKeyCheck(kA, 1);
    Down(At(20, 25));
    platform->MouseMove(hwnd, At(100, 35));
    platform->Pump();
    EXPECT_FALSE(view->IsDragging());
    EXPECT_EQ(Checked(view), (std::vector<unsigned long>{kA})) << "nothing unchecks";
    Up(At(100, 35));
}

// Q is index 15. (3, 3) lies inside the view but on no key, and client (10, 10) is outside the
// view, which starts at (225, 175); both give -1.
TEST_F(KeyboardInputTest, HoverFollowsThePointerAndLeavesOutside) {
    Move(KeyCentre(view, kQ));
    EXPECT_EQ(view->GetHoverItem(), 15);
    Move(At(3, 3));
    EXPECT_EQ(view->GetHoverItem(), -1);
    Move(KeyCentre(view, kEsc));
    EXPECT_EQ(view->GetHoverItem(), 0);
    Move({10, 10});
    EXPECT_EQ(view->GetHoverItem(), -1);
}

TEST_F(KeyboardInputTest, KeyboardMovesTheCurrentKeyAndEnterClicksIt) {
    // The click gives the view the focus and makes Esc current, so the arrow keys below have a
    // starting key.
    Click(KeyCentre(view, kEsc));
    dlg.notifications.clear();
    Key(VK_RIGHT);
    EXPECT_EQ(view->GetCurrentKeyValue(), kOne);
    Key(VK_DOWN);
    EXPECT_EQ(view->GetCurrentKeyValue(), kQ) << "the key below 1 is Q";
    Key(VK_LEFT);
    EXPECT_EQ(view->GetCurrentKeyValue(), 43u) << "Tab";
    Key(VK_RETURN);
    // Enter clicks the current key, Tab at index 14: a press code 1 then a release code 2.
    EXPECT_EQ(Notes(49), (std::vector<Note>{{1, 14, 43}, {2, 14, 43}}));
    Key(VK_ESCAPE);
    EXPECT_EQ(view->GetCurrentItem(), -1);
}

// The focus mark is checked 1 pixel inside the view's left edge at its middle row, before and
// after the Tab.
TEST_F(KeyboardInputTest, TabFocusesTheViewWithAMarkAndArrowsThenWork) {
    CRect r = view->GetRect();
    EXPECT_FALSE(Near(Pixel(r.left + 1, r.CenterPoint().y), 0x1E78DC));
    Tab();
    ASSERT_TRUE(view->IsFocusControl());
    EXPECT_TRUE(Near(Pixel(r.left + 1, r.CenterPoint().y), 0x1E78DC)) << "the focus mark";
    Key(VK_RIGHT);
    // With no current key, the first Right selects index 0, and Space then clicks it.
    EXPECT_EQ(view->GetCurrentItem(), 0) << "the first key";
    Key(VK_SPACE);
    EXPECT_EQ(Notes(49), (std::vector<Note>{{1, 0, kEsc}, {2, 0, kEsc}}));
}

TEST_F(KeyboardInputTest, KeysAreIgnoredUntilTheViewHasTheFocus) {
    // Without the focus, arrows neither set a current key nor notify.
    Key(VK_RIGHT);
    EXPECT_EQ(view->GetCurrentItem(), -1);
    EXPECT_TRUE(Notes(49).empty());
}

}  // namespace
}  // namespace VKUI::test
