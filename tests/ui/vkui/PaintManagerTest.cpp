// The paint manager: control timers, wheel, window drag, Tab traversal, the factory.
#include "UiFixture.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI::test {
namespace {

// Gives each test a shown dialog and its window handle; TearDown destroys the window before the
// base fixture tears down.
class ManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.CreateAt());
        dlg.ShowWindow(SW_SHOW);
        hwnd = dlg.GetSafeHwnd();
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    PaintManager& pm() { return dlg.GetPaintManager(); }
    TestDialog dlg;
    HWND hwnd = nullptr;
};

TEST_F(ManagerTest, ControlTimerIdsStartAt17AndRestartWithTheirOldId) {
    Probe* p = dlg.AddProbe(3, CRect(0, 0, 10, 10));
    // SetTimer returns 1 when it starts a timer, and 0 when that control and key already have one
    // running.
    ASSERT_EQ(pm().SetTimer(p, 1, 100), 1);
    EXPECT_EQ(pm().GetTimerID(p, 1), 17u);
    EXPECT_EQ(pm().SetTimer(p, 1, 100), 0) << "already running";
    EXPECT_EQ(pm().SetTimer(p, 2, 100), 1);
    EXPECT_EQ(pm().GetTimerID(p, 2), 18u);

    platform->AdvanceTime(100);
    platform->Pump();
    // Both timers share the 100 ms interval, so one advance fires each of them once.
    EXPECT_EQ(p->ticks, 2);  // one tick per running timer

    EXPECT_EQ(pm().KillTimer(p, 1), 1);
    EXPECT_EQ(pm().KillTimer(p, 1), 0) << "already killed";
    platform->AdvanceTime(100);
    platform->Pump();
    // Only key 2 still runs, so the count goes up by a single tick: 2 + 1 = 3.
    EXPECT_EQ(p->ticks, 3);

    EXPECT_EQ(pm().SetTimer(p, 1, 100), 1);
    // Key 2 took id 18 in the meantime, yet key 1 gets 17 back rather than the next id.
    EXPECT_EQ(pm().GetTimerID(p, 1), 17u) << "restart keeps the old id";
    EXPECT_TRUE(platform->HasTimer(hwnd, 17));
    // Without a key, KillTimer stops every timer of the control, and their ids then read as 0.
    pm().KillTimer(p);
    EXPECT_EQ(pm().GetTimerID(p, 1), 0u);
    EXPECT_FALSE(platform->HasTimer(hwnd, 17));
}

TEST_F(ManagerTest, ControlTimerIdsWrapThrough240Values) {
    Probe* p = dlg.AddProbe(3, CRect(0, 0, 10, 10));
    std::vector<unsigned> ids;
    // Keys 0..240 request 241 timers in a row.
    for (unsigned key = 0; key <= 240; ++key) {
        ASSERT_EQ(pm().SetTimer(p, key, 1000), 1);
        ids.push_back(pm().GetTimerID(p, key));
    }
    EXPECT_EQ(ids[0], 17u);
    // Ids run 17 + key up to 239 at key 222, then continue from 0 at key 223, so key 240 lands on
    // 240 - 223 = 17 again: a cycle of 240 values.
    EXPECT_EQ(ids[222], 239u);
    EXPECT_EQ(ids[223], 0u);
    EXPECT_EQ(ids[240], 17u) << "the 240th following id is 17 again";
}

TEST_F(ManagerTest, DestroyedControlStopsItsTimersAndHover) {
    Probe* p = dlg.AddProbe(3, CRect(0, 0, 50, 50));
    pm().SetTimer(p, 1, 10);
    platform->MouseMove(hwnd, {10, 10});
    platform->Pump();
    ASSERT_EQ(pm().GetHoverControl(), p);
    // Removal must clear the hover pointer and kill the control's timer 17.
    pm().RemoveControl(p);
    EXPECT_EQ(pm().GetHoverControl(), nullptr);
    EXPECT_FALSE(platform->HasTimer(hwnd, 17));
    platform->AdvanceTime(50);
    // The pump after 50 ms would deliver a tick if the timer were still running.
    platform->Pump();  // no tick may reach the deleted control
}

struct WheelCase {
    const char* name;
    int delta;
    std::vector<unsigned> expected;  // directions seen, in order
};

class WheelTest : public ManagerTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, NotchesAndDirection) {
    Probe* p = dlg.AddProbe(3, CRect(0, 0, 100, 100));
    // The move first makes p the hover control that receives the wheel.
    platform->MouseMove(hwnd, {10, 10});
    platform->Wheel(hwnd, {10, 10}, GetParam().delta);
    platform->Pump();
    EXPECT_EQ(p->scrolls, GetParam().expected);
}

// Each full 120 of delta is one notch: negative deltas give direction 1 and positive ones 0, -360
// gives three notches, and -119 or 60 fall short of a notch and give nothing.
INSTANTIATE_TEST_SUITE_P(Deltas, WheelTest,
                         ::testing::Values(WheelCase{"TowardsUserOnce", -120, {1}},
                                           WheelCase{"TowardsUserThrice", -360, {1, 1, 1}},
                                           WheelCase{"AwayTwice", 240, {0, 0}},
                                           WheelCase{"BelowOneNotch", -119, {}},
                                           WheelCase{"SmallPositive", 60, {}}),
                         [](const ::testing::TestParamInfo<WheelCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(ManagerTest, WheelFallsBackToTopLevelControlsInOrder) {
    Probe* takes = dlg.AddProbe(3, CRect(0, 0, 100, 100));
    Probe* declines = dlg.AddProbe(4, CRect(0, 0, 100, 100));  // on top: the hover control
    // With acceptScroll 0 the hover control refuses the wheel, which is then offered to the
    // top-level controls, where takes accepts it; both record the notch they were offered.
    declines->acceptScroll = 0;
    platform->MouseMove(hwnd, {10, 10});
    platform->Wheel(hwnd, {10, 10}, -120);
    platform->Pump();
    ASSERT_EQ(pm().GetHoverControl(), declines);
    EXPECT_EQ(declines->scrolls.size(), 1u);
    EXPECT_EQ(takes->scrolls.size(), 1u);
}

TEST_F(ManagerTest, PressOnUncoveredSpotDragsTheWindow) {
    Probe* p = dlg.AddProbe(3, CRect(0, 0, 50, 50));
    // (200,200) lies outside p's 50x50 rect, so the press starts a window move drag.
    platform->Click(hwnd, {200, 200});
    platform->Pump();
    EXPECT_EQ(platform->MoveDragCount(hwnd), 1);

    platform->Click(hwnd, {10, 10});
    platform->Pump();
    EXPECT_EQ(platform->MoveDragCount(hwnd), 1) << "a press on a control is the control's";
    EXPECT_EQ(p->Count("down"), 1);
    EXPECT_EQ(p->Count("up"), 1);

    // With window drag turned off, a press on the same empty spot leaves the count at 1.
    dlg.EnableWndDrag(0);
    platform->Click(hwnd, {200, 200});
    platform->Pump();
    EXPECT_EQ(platform->MoveDragCount(hwnd), 1);
}

TEST_F(ManagerTest, PressCapturesAndReleaseEndsCapture) {
    Probe* p = dlg.AddProbe(3, CRect(0, 0, 50, 50));
    platform->MouseMove(hwnd, {10, 10});
    platform->MouseDown(hwnd, {10, 10});
    platform->Pump();
    EXPECT_EQ(platform->GetCapture(), hwnd);
    EXPECT_EQ(pm().GetFocusControl(), p);
    // The capture taken by the press keeps p as the hover control even though the pointer has left
    // its rect.
    platform->MouseMove(hwnd, {300, 200});  // dragged outside: the pressed control keeps it
    platform->Pump();
    EXPECT_EQ(pm().GetHoverControl(), p);
    platform->MouseUp(hwnd, {300, 200});
    platform->Pump();
    EXPECT_EQ(platform->GetCapture(), nullptr);
    // The release frees the capture, and because the pointer is outside p, hover goes to nullptr.
    EXPECT_EQ(pm().GetHoverControl(), nullptr);
}

TEST_F(ManagerTest, TabAndShiftTabTraverseVisibleEnabledTabStopsAndWrap) {
    Probe* a = dlg.AddProbe(1, CRect(0, 0, 10, 10));
    Probe* hidden = dlg.AddProbe(2, CRect(0, 0, 10, 10));
    Probe* disabled = dlg.AddProbe(3, CRect(0, 0, 10, 10));
    Probe* d = dlg.AddProbe(4, CRect(0, 0, 10, 10));
    Probe* noStop = dlg.AddProbe(5, CRect(0, 0, 10, 10));
    // noStop is never made a tab stop, and hidden and disabled fail the visibility and enabled
    // checks, so only a and d qualify.
    for (Probe* p : {a, hidden, disabled, d})
        p->SetTabStop(1);
    hidden->SetControlVisible(0);
    disabled->SetControlEnabled(0);
    (void)noStop;

    // Tab is taken by the modal loop's pre-translation; drive it the same way.
    auto preTab = [&](bool shift, bool ctrl) {
        if (shift)
            platform->KeyDown(VK_SHIFT);
        if (ctrl)
            platform->KeyDown(VK_CONTROL);
        // A WM_KEYDOWN for VK_TAB with lParam 1, built by hand because no window message is
        // posted.
        MSG msg{hwnd, WM_KEYDOWN, VK_TAB, 1};
        int consumed = dlg.PreTranslateMessage(&msg);
        if (shift)
            platform->KeyUp(VK_SHIFT);
        if (ctrl)
            platform->KeyUp(VK_CONTROL);
        platform->Pump();
        return consumed;
    };
    // With nothing focused, Tab lands on the first qualifying control.
    EXPECT_EQ(preTab(false, false), 1);
    EXPECT_EQ(pm().GetFocusControl(), a);
    EXPECT_EQ(preTab(false, false), 1);
    EXPECT_EQ(pm().GetFocusControl(), d);
    EXPECT_EQ(preTab(false, false), 1);
    EXPECT_EQ(pm().GetFocusControl(), a) << "wraps to the start";
    EXPECT_EQ(preTab(true, false), 1);
    EXPECT_EQ(pm().GetFocusControl(), d) << "Shift+Tab wraps to the end";
    // With Ctrl held the message is not consumed, and focus stays on d.
    EXPECT_EQ(preTab(false, true), 0) << "Ctrl+Tab does nothing";
    EXPECT_EQ(pm().GetFocusControl(), d);
    EXPECT_EQ(d->IsFocused(), 1);
    EXPECT_EQ(a->IsFocused(), 0);
}

TEST_F(ManagerTest, KeysGoToHoverThenToTopLevelControlsWithModifierCode) {
    Probe* first = dlg.AddProbe(1, CRect(0, 0, 10, 10));
    Probe* second = dlg.AddProbe(2, CRect(20, 20, 30, 30));
    // Only second accepts keys, so first is offered 'K' first, declines it, and the key moves on
    // to second.
    second->acceptKeys = 1;
    platform->SetFocus(hwnd);
    platform->KeyDown(VK_LSHIFT);
    platform->KeyDown('K');
    platform->Pump();
    ASSERT_FALSE(first->keys.empty());
    EXPECT_EQ(first->keys.back(), unsigned{'K'}) << "offered first, declined";
    ASSERT_FALSE(second->keys.empty());
    EXPECT_EQ(second->keys.back(), unsigned{'K'});
    // lastModifiers holds the modifier code that the manager derived from the held left Shift.
    EXPECT_EQ(second->lastModifiers, 16u);
}

TEST_F(ManagerTest, MessageOverlayShowsThenFades) {
    dlg.SetMessage(L"Set Successful!", CRect(), 0);
    // The overlay shows at full alpha as soon as it is set.
    EXPECT_EQ(pm().GetMessageAlpha(), 255);
    platform->Pump();
    platform->AdvanceTime(3000);
    platform->Pump();  // 66 fires, fading starts
    // Thirty steps of 50 ms add 1500 ms, enough for the fade to reach alpha 0.
    for (int i = 0; i < 30; ++i) {
        platform->AdvanceTime(50);
        platform->Pump();
    }
    EXPECT_EQ(pm().GetMessageAlpha(), 0);
}

TEST_F(ManagerTest, FactoryByClassName) {
    // The class name CArea is created as an area, which is why the later checks find it among the
    // areas while the control list stays empty.
    EXPECT_NE(dlg.CreateArea(L"CArea", 9, CRect(0, 0, 10, 10), L"", 1, 1), nullptr);
    EXPECT_EQ(dlg.CreateControl(L"", 10, CRect(), L"", 1, 1), nullptr);
    // Names match case-sensitively; empty, wrong-case and unknown names all yield nullptr and add
    // nothing.
    EXPECT_EQ(dlg.CreateControl(L"carea", 10, CRect(), L"", 1, 1), nullptr) << "case-sensitive";
    EXPECT_EQ(dlg.CreateControl(L"NoSuchControl", 10, CRect(), L"", 1, 1), nullptr);
    EXPECT_EQ(pm().GetAreas().size(), 1u);
    EXPECT_TRUE(pm().GetControls().empty());
    // The created area is wired to this dialog's paint manager.
    EXPECT_EQ(pm().GetControl(9)->GetManager(), &pm());
    EXPECT_TRUE(ControlFactory::IsPanelAllowed(L"MButton"));
    EXPECT_FALSE(ControlFactory::IsPanelAllowed(L"LightModeButton"));
    // The factory can also be called directly, outside any dialog.
    EXPECT_EQ(ControlFactory::Create(L"CArea", {nullptr, 1, CRect(), L"", 1, 1, true}) != nullptr,
              true);
}

TEST_F(ManagerTest, ControlUpdateMarksLaterOverlappingControls) {
    Probe* below = dlg.AddProbe(1, CRect(0, 0, 50, 50));
    Probe* above = dlg.AddProbe(2, CRect(40, 40, 90, 90));
    Probe* apart = dlg.AddProbe(3, CRect(200, 200, 210, 210));
    platform->Pump();
    ASSERT_EQ(above->GetUpdate(), 1);
    // below overlaps above in (40,40,50,50); updating below also clears the flag of above, which
    // comes later and overlaps it, while apart touches neither and stays marked.
    below->UpdateControl(1, 0);
    EXPECT_EQ(below->GetUpdate(), 0);
    EXPECT_EQ(above->GetUpdate(), 0);
    EXPECT_EQ(apart->GetUpdate(), 1);
    // The invalidated rect is the union of the two overlapping rects: (0,0,50,50) and
    // (40,40,90,90) give (0,0,90,90).
    EXPECT_EQ(platform->GetUpdateRect(hwnd), CRect(0, 0, 90, 90));
}

TEST_F(ManagerTest, AnimationTimerTicksOnlyRunningVisibleControls) {
    Probe* run = dlg.AddProbe(1, CRect(0, 0, 10, 10));
    Probe* idle = dlg.AddProbe(2, CRect(0, 0, 10, 10));
    run->SetRunTimer(1);
    run->AddMTimer();
    idle->AddMTimer();
    // The 60000 ms interval keeps the real timer from firing, so ticks come only from the calls
    // made by hand below.
    unsigned id = pm().SetMTimer(60000);  // ticks driven by hand below
    ASSERT_NE(id, 0u);
    pm().OnMTimer(id);
    pm().OnMTimer(id);         // a second request while one waits adds no tick
    pm().OnMTimer(id + 1000);  // not the animation timer
    // OnMTimer only queues the tick; the controls see it when the loop is pumped.
    EXPECT_EQ(run->ticks, 0) << "the timer thread only queues the tick for the loop";
    platform->Pump();
    pm().KillMTimer();
    EXPECT_EQ(run->ticks, 1);
    // idle has an animation timer but was never set running, so it gets no tick.
    EXPECT_EQ(idle->ticks, 0);
}

}  // namespace
}  // namespace VKUI::test

namespace VKUI::test {
namespace {

class DragSource : public Probe {
public:
    using Probe::Probe;
    HBITMAP GetControlDropBitmap() override {
        // Hands out a new bitmap sized like the control; release() gives up ownership of the
        // image.
        return Image::Create(rect_.Width(), rect_.Height()).release();
    }
};

TEST_F(ManagerTest, DragSourceArmsWithoutStartingASystemDrag) {
    auto* src = new DragSource(&dlg, 3, CRect(0, 0, 50, 50));
    pm().AddControl(src);
    // With drag and drop enabled, a press arms a drag that carries the control's bitmap.
    src->SetDragDrop(1);
    platform->MouseMove(hwnd, {10, 10});
    platform->MouseDown(hwnd, {10, 10});
    platform->Pump();
    EXPECT_EQ(pm().IsDragArmed(), 1);
    ASSERT_NE(pm().GetDragBitmap(), nullptr);
    // The drag bitmap takes the control's 50-pixel width from GetControlDropBitmap.
    EXPECT_EQ(pm().GetDragBitmap()->Width(), 50);
    platform->MouseMove(hwnd, {100, 100});
    platform->MouseUp(hwnd, {100, 100});
    platform->Pump();
    // Releasing disarms the drag, and no window move drag was started either.
    EXPECT_EQ(pm().IsDragArmed(), 0);
    EXPECT_EQ(platform->MoveDragCount(hwnd), 0);
    // The drop picture can also be requested directly for a given control and rect.
    auto picture = pm().GetDropBitmap(src, src->GetRect(), 0xFFFFFFFF);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 50);
}

TEST_F(ManagerTest, FactoryPassesVisibleFlag) {
    // The argument 0 here is the visible flag, and the 1 after it ends up as the response flag.
    MControl* hidden = dlg.CreateArea(L"CArea", 9, CRect(0, 0, 10, 10), L"", 0, 1);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->IsVisible(), 0);
    EXPECT_EQ(hidden->GetRresponse(), 1);
    EXPECT_EQ(hidden->GetParantObject(), &dlg);
}

TEST_F(ManagerTest, DefaultFaceIsArialOnOlderSystems) {
    EXPECT_EQ(Manager::GetFontName(), L"SourceHanSansCN Regular");
    // m_win10system is static, so it is set back at the end to keep later tests on the default
    // face.
    Manager::m_win10system = false;
    EXPECT_EQ(Manager::GetFontName(), L"Arial");
    Manager::m_win10system = true;
}

}  // namespace
}  // namespace VKUI::test
