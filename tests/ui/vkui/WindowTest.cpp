// Windows and dialogs: creation, modal results, the Alt+F4 rule, popups.
#include "UiFixture.h"
#include "vkui/core/MPopupWnd.h"
#include "vkui/core/MShadow.h"

#include <algorithm>

namespace VKUI::test {
namespace {

// The end function runs before ShowModal, so the result is already pending when the modal loop
// starts. The expected field is what ShowModal must return.
struct ModalCase {
    const char* name;
    void (*end)(TestDialog&);
    unsigned expected;
};

class ModalTest : public UiTest, public ::testing::WithParamInterface<ModalCase> {};

// Besides the code, the window must be destroyed once the loop returns.
TEST_P(ModalTest, ResultCode) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.CreateAt());
    GetParam().end(dlg);
    EXPECT_EQ(dlg.ShowModal(), GetParam().expected);
    EXPECT_FALSE(platform->IsWindow(dlg.GetSafeHwnd()));
}

// OK gives 1, Cancel and Close give 2, Yes gives 6 and No gives 7, the same values as the Win32
// IDOK, IDCANCEL, IDYES and IDNO. A bare WM_CLOSE ends the loop with 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, ModalTest,
    ::testing::Values(ModalCase{"DoOK", [](TestDialog& d) { d.DoOK(); }, 1},
                      ModalCase{"DoCancel", [](TestDialog& d) { d.DoCancel(); }, 2},
                      ModalCase{"DoClose", [](TestDialog& d) { d.DoClose(); }, 2},
                      ModalCase{"DoYes", [](TestDialog& d) { d.DoYes(); }, 6},
                      ModalCase{"DoNo", [](TestDialog& d) { d.DoNo(); }, 7},
                      ModalCase{"PlainClose", [](TestDialog& d) { d.PostMessageW(WM_CLOSE, 0, 0); },
                                0}),
    [](const ::testing::TestParamInfo<ModalCase>& i) { return std::string(i.param.name); });

TEST_F(UiTest, ShowModalWithoutWindowReturnsMinusOne) {
    TestDialog dlg;
    EXPECT_EQ(dlg.ShowModal(), static_cast<unsigned>(-1));
}

// The idle hook runs inside the child's modal loop. It records whether the owner is disabled,
// answers Yes and removes itself so that it acts only once. After the loop the owner must be
// enabled again.
TEST_F(UiTest, ShowModalDisablesTheOwnerUntilItEnds) {
    TestDialog owner;
    ASSERT_TRUE(owner.CreateAt());
    TestDialog child;
    ASSERT_TRUE(child.Create(owner.GetSafeHwnd(), L"child", 0x96000000, 0, CRect(0, 0, 50, 50)));
    bool ownerDisabledDuringLoop = false;
    platform->SetIdleHook([&] {
        ownerDisabledDuringLoop = !platform->IsWindowEnabled(owner.GetSafeHwnd());
        child.DoYes();
        platform->SetIdleHook(nullptr);
        return true;
    });
    EXPECT_EQ(child.ShowModal(), 6u);
    EXPECT_TRUE(ownerDisabledDuringLoop);
    EXPECT_TRUE(platform->IsWindowEnabled(owner.GetSafeHwnd()));
}

// Both a repeated CreateAt and a minimal Create return the first HWND, and the backend's window
// count stays the same.
TEST_F(UiTest, SecondCreateReturnsTheExistingWindow) {
    TestDialog dlg;
    HWND first = dlg.CreateAt();
    ASSERT_TRUE(first);
    std::size_t windows = platform->Windows().size();
    EXPECT_EQ(dlg.CreateAt(), first);
    EXPECT_EQ(dlg.Create(nullptr), first);
    EXPECT_EQ(platform->Windows().size(), windows);
}

TEST_F(UiTest, CreateBuildsTheUiOnceAndSizesIt) {
    struct Sized : TestDialog {
        void InitUI(CRect client) override { initClient = client, ++inits; }
        void UISize(CRect client) override { sized = client; }
        CRect initClient, sized;
        int inits = 0;
    } dlg;
    ASSERT_TRUE(dlg.CreateAt(320, 200));
    EXPECT_EQ(dlg.inits, 1);
    EXPECT_EQ(dlg.initClient, CRect(0, 0, 320, 200));
    // The window rect and the client rect are the same size here, which agrees with the style
    // check below showing no frame.
    dlg.MoveWindow(CRect(0, 0, 500, 300));
    EXPECT_EQ(dlg.sized, CRect(0, 0, 500, 300));
    EXPECT_EQ(dlg.GetClassNameW(), std::wstring(L"MDialog"));
    // 0x00C40000 is WS_CAPTION (0x00C00000) combined with WS_THICKFRAME (0x00040000).
    EXPECT_EQ(dlg.GetStyle() & 0x00C40000UL, 0UL) << "no caption or sizing border";
}

class RecordingDialog : public TestDialog {
public:
    // Records every message before normal handling, so the test can check which messages reached
    // the dialog.
    long OnWindowMessage(unsigned msg, WPARAM w, LPARAM l) override {
        seen.push_back(msg);
        return TestDialog::OnWindowMessage(msg, w, l);
    }
    bool Saw(unsigned msg) const { return std::find(seen.begin(), seen.end(), msg) != seen.end(); }
    std::vector<unsigned> seen;
};

TEST_F(UiTest, AltF4IsDroppedByTheMessageLoop) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.CreateAt());
    dlg.ShowWindow(SW_SHOW);
    // With no keys held PreTranslateMessage returns 0; while Left Alt and F4 are both down it
    // returns 1.
    EXPECT_EQ(Manager::PreTranslateMessage(nullptr), 0);
    platform->KeyDown(VK_LMENU);
    platform->KeyDown(VK_F4);
    EXPECT_EQ(Manager::PreTranslateMessage(nullptr), 1);
    dlg.PostMessageW(WM_USER + 5, 0, 0);
    int phase = 0;
    platform->SetIdleHook([&] {
        // Acts only on the first idle; later calls return false.
        if (phase++ > 0)
            return false;
        platform->KeyUp(VK_F4);
        platform->KeyUp(VK_LMENU);
        dlg.PostMessageW(WM_USER + 6, 0, 0);
        platform->PostQuitMessage(3);
        return true;
    });
    // The loop returns the code given to PostQuitMessage. WM_USER + 5 was posted while the keys
    // were held and must not arrive, while WM_USER + 6 was posted after they were released and
    // must arrive.
    EXPECT_EQ(Manager::MessageLoop(), 3);
    EXPECT_FALSE(dlg.Saw(WM_USER + 5)) << "retrieved while Alt+F4 was held";
    EXPECT_FALSE(dlg.Saw(WM_SYSKEYDOWN));
    EXPECT_TRUE(dlg.Saw(WM_USER + 6));
    // The dialog stays visible, so the held keys did not close it.
    EXPECT_TRUE(dlg.IsWindowVisible());
}

// The new popup takes activation. Moving focus to the main window must destroy it, which leaves
// its HWND null.
TEST_F(UiTest, PopupClosesWhenAnotherWindowIsActivated) {
    TestDialog main;
    ASSERT_TRUE(main.CreateAt());
    main.ShowWindow(SW_SHOW);
    MPopupWnd popup;
    ASSERT_TRUE(popup.Create(main.GetSafeHwnd(), L"", 0x96000000, 0, CRect(10, 10, 60, 60)));
    platform->Pump();
    ASSERT_EQ(platform->GetActiveWindow(), popup.GetSafeHwnd());
    EXPECT_EQ(popup.GetPaintManager().IsWndDrag(), 0);
    platform->SetFocus(main.GetSafeHwnd());
    platform->Pump();
    EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
}

// The work area is 1000 x 800, so a 200 x 100 window centres at ((1000-200)/2, (800-100)/2) =
// (400, 350).
TEST_F(UiTest, CenterWindowCentresOnTheWorkArea) {
    platform->SetWorkArea(CRect(0, 0, 1000, 800));
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr, L"", 0x96000000, 0, CRect(0, 0, 200, 100)));
    dlg.CenterWindow();
    EXPECT_EQ(dlg.GetWindowRect(), CRect(400, 350, 600, 450));
    TestDialog big;
    ASSERT_TRUE(big.Create(nullptr, L"", 0x96000000, 0, CRect(0, 0, 1200, 100)));
    // At 1200 wide, centring would put the left edge at -100, and it is clamped to 0.
    big.CenterWindow();
    EXPECT_EQ(big.GetWindowRect().left, 0) << "clamped into the work area";
}

}  // namespace
}  // namespace VKUI::test

namespace VKUI::test {
namespace {

TEST_F(UiTest, MaximiseAndRestoreResizeTheDialog) {
    platform->SetWorkArea(CRect(0, 0, 1000, 700));
    struct Sized : TestDialog {
        void UISize(CRect client) override { sizes.push_back(client); }
        std::vector<CRect> sizes;
    } dlg;
    ASSERT_TRUE(dlg.Create(nullptr, L"", 0x96000000, 0, CRect(10, 10, 310, 210)));
    // The first call fills the work area. The second restores the original window rect, and UISize
    // then reports a client of 300 x 200.
    dlg.OnMaximize();
    EXPECT_EQ(dlg.GetWindowRect(), CRect(0, 0, 1000, 700));
    EXPECT_EQ(dlg.sizes.back(), CRect(0, 0, 1000, 700));
    dlg.OnMaximize();  // toggles back
    EXPECT_EQ(dlg.GetWindowRect(), CRect(10, 10, 310, 210));
    EXPECT_EQ(dlg.sizes.back(), CRect(0, 0, 300, 200));
    dlg.OnMinimize();
    EXPECT_EQ(dlg.IsIconic(), 1);
}

// With no HWND, each wrapper returns 0 or an empty rect instead of acting.
TEST_F(UiTest, WrappersDoNothingWithoutAWindow) {
    TestDialog dlg;
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dlg.ShowWindow(SW_SHOW), 0);
    EXPECT_EQ(dlg.MoveWindow(CRect(0, 0, 5, 5)), 0);
    EXPECT_EQ(dlg.SetTimer(1, 10), 0);
    EXPECT_EQ(dlg.PostMessageW(WM_USER, 0, 0), 0);
    EXPECT_EQ(dlg.GetClientRect(), CRect());
    EXPECT_EQ(dlg.DestroyWindow(), 0);
}

}  // namespace
}  // namespace VKUI::test

namespace VKUI::test {
namespace {

TEST_F(UiTest, RoundedRegionCutsTheCornersUnlessMaximised) {
    platform->SetWorkArea(CRect(0, 0, 800, 600));
    TestDialog dlg;
    dlg.SetRoundSize(20);
    ASSERT_TRUE(dlg.CreateAt(200, 100));
    dlg.ShowWindow(SW_SHOW);
    platform->Pump();
    HWND h = dlg.GetSafeHwnd();
    // A round size of 20 reaches the backend's region. Pixel (0,0) lies outside the cut corner and
    // reads 0, while (10,10) and the middle of the top edge are still drawn.
    EXPECT_EQ(platform->GetWindowRoundRegion(h), 20);
    EXPECT_EQ(platform->Pixel(h, 0, 0), 0u) << "corner cut";
    EXPECT_NE(platform->Pixel(h, 10, 10), 0u);
    EXPECT_NE(platform->Pixel(h, 100, 0), 0u) << "edge kept";
    // Maximising drops the region to 0, and restoring brings back 20.
    dlg.OnMaximize();
    EXPECT_EQ(platform->GetWindowRoundRegion(h), 0) << "maximised windows are square";
    dlg.OnMaximize();
    EXPECT_EQ(platform->GetWindowRoundRegion(h), 20);
}

}  // namespace
}  // namespace VKUI::test

namespace VKUI::test {
namespace {

TEST_F(UiTest, NestedModalLoopsReturnTheirOwnResults) {
    TestDialog outer;
    ASSERT_TRUE(outer.CreateAt());
    TestDialog inner;
    unsigned innerResult = 99;
    bool outerDisabledInside = false;
    int step = 0;
    // On the first idle of the outer loop, the hook runs a complete inner modal loop with No
    // pending, notes the owner's state once it has returned, then ends the outer loop with Yes.
    // Later idles return false.
    platform->SetIdleHook([&]() -> bool {
        if (step++ == 0) {
            EXPECT_TRUE(
                inner.Create(outer.GetSafeHwnd(), L"inner", 0x96000000, 0, CRect(0, 0, 50, 50)));
            inner.DoNo();
            innerResult = inner.ShowModal();
            outerDisabledInside = !platform->IsWindowEnabled(outer.GetSafeHwnd());
            outer.DoYes();
            return true;
        }
        return false;
    });
    EXPECT_EQ(outer.ShowModal(), 6u);
    EXPECT_EQ(innerResult, 7u);
    EXPECT_FALSE(outerDisabledInside) << "the inner loop re-enables its owner";
}

}  // namespace
}  // namespace VKUI::test

namespace VKUI::test {
namespace {

// A dialog's drop shadow is a window of its own whose user data is the shadow object, not a
// window object: its messages pass through a modal loop like any other.
TEST_F(UiTest, AModalLoopPassesOnTheMessagesOfADialogsShadow) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.CreateAt());
    MShadow dropShadow;
    // The shadow is enabled before Create, and the next assertions expect Create to have made a
    // real window.
    dropShadow.ShowShadow(true);
    ASSERT_TRUE(dropShadow.Create(&dlg.GetPaintManager()));
    const HWND shadow = dropShadow.GetShadowWnd();
    ASSERT_TRUE(platform->IsWindow(shadow));
    // A user message and a WM_PAINT are queued for the shadow before the loop starts. The loop
    // must get through them to the idle hook, which ends the dialog with OK (1).
    ASSERT_TRUE(platform->PostMessageW(shadow, WM_USER + 7, 0, 0));
    ASSERT_TRUE(platform->PostMessageW(shadow, WM_PAINT, 0, 0));
    platform->SetIdleHook([&] {
        dlg.DoOK();
        platform->SetIdleHook(nullptr);
        return true;
    });
    EXPECT_EQ(dlg.ShowModal(), 1u);
}

}  // namespace
}  // namespace VKUI::test
