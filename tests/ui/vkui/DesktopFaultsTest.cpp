// Faults a desktop session exposed, on the headless backend: animation ticks and painting
// sharing the control-tree locks, dirty areas, close requests, focus coming back, and how
// windows describe themselves to the window system.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "UiFixture.h"
#include "vkui/core/MPopupWnd.h"
#include "vkui/core/Resources.h"

namespace VKUI::test {
namespace {

// A child that animates: every tick changes its colour and asks for a repaint.
class Blinker : public Probe {
public:
    using Probe::Probe;
    // Records the calling thread under the mutex, because the test reads the list after the loop
    // has stopped, then flips the colour and asks for a repaint so every tick also needs painting.
    int OnControlTimer() override {
        {
            std::lock_guard lock(m);
            threads.push_back(std::this_thread::get_id());
        }
        // XOR with 0x00FFFFFF inverts the three colour bytes and leaves the top byte as it was, so
        // two ticks return the original colour.
        colour_ ^= 0x00FFFFFF;
        UpdateControl(1, 0);
        return 1;
    }
    std::mutex m;
    std::vector<std::thread::id> threads;
};

// A container: its children are ticked through it and drawn through it.
class Box : public Probe {
public:
    using Probe::Probe;
    // The container's own tick returns 0 and does nothing; its child is ticked through it, as the
    // comment above says.
    int OnControlTimer() override { return 0; }
};

// The box joins the manager's timer list through AddMTimer, both box and child have their timer
// switched on, and SetMTimer(1) starts the manager's timer that drives the ticks.
TEST_F(UiTest, AnimatedChildOfAContainerTicksOnTheUiThreadWhilePainting) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.CreateAt(300, 200));
    dlg.ShowWindow(SW_SHOW);
    auto* box = new Box(&dlg, 10, CRect(10, 10, 290, 190), 0xFE202020);
    dlg.GetPaintManager().AddControl(box);
    auto* blinker = new Blinker(box, 11, CRect(20, 20, 60, 60));
    blinker->SetManager(&dlg.GetPaintManager());
    blinker->SetRunTimer(1);
    box->AddControl(blinker);
    box->SetRunTimer(1);
    box->AddMTimer();
    dlg.SetMTimer(1);

    // Were ticks taken on the timer thread, the tick (container lock, then the manager's
    // lists) and this painting loop (the lists, then the container lock) would deadlock.
    std::atomic<bool> finished{false};
    // The watchdog waits at most 500 × 10 ms, about 5 s. A deadlocked UI thread would never let
    // the test fail on its own, so the whole process is ended with _Exit and a message on stderr.
    std::thread watchdog([&] {
        for (int i = 0; i < 500 && !finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!finished) {
            std::fprintf(stderr, "UI thread stuck: animation tick and paint deadlocked\n");
            std::_Exit(1);
        }
    });
    // For 300 ms the loop forces a full repaint and pumps again, so paints and animation ticks
    // keep overlapping.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
        dlg.GetPaintManager().Invalidate();
        platform->Pump();
    }
    // The timer is stopped and pending work drained before the watchdog is released, so no tick
    // runs while the thread list is read below.
    dlg.GetPaintManager().KillMTimer();
    platform->Pump();
    finished = true;
    watchdog.join();

    std::lock_guard lock(blinker->m);
    // More than three ticks must have run, and each one on this test's thread, which runs the
    // loop.
    ASSERT_GT(blinker->threads.size(), 3u) << "the animation ran";
    for (auto id : blinker->threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

class CountingProbe : public Probe {
public:
    using Probe::Probe;
    // Counts draws before passing on, so a test can see whether a control was redrawn by a paint.
    void DrawControl(HDC& hdc, CRect clip) override {
        ++draws;
        Probe::DrawControl(hdc, clip);
    }
    int draws = 0;
};

// Two 20 × 20 probes sit in opposite corners of a 400 × 300 dialog with a 100 × 100 probe between
// them, so one bounding box around the dirty corners would cover the middle one.
TEST_F(UiTest, TwoSmallDirtyAreasFarApartRepaintOnlyThemselves) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.CreateAt(400, 300));
    dlg.ShowWindow(SW_SHOW);
    auto* tl = new CountingProbe(&dlg, 1, CRect(0, 0, 20, 20), 0xFEFF0000);
    auto* middle = new CountingProbe(&dlg, 2, CRect(150, 100, 250, 200), 0xFE00FF00);
    auto* br = new CountingProbe(&dlg, 3, CRect(380, 280, 400, 300), 0xFE0000FF);
    for (auto* c : {tl, middle, br})
        dlg.GetPaintManager().AddControl(c);
    platform->Pump();
    HWND h = dlg.GetSafeHwnd();
    int middleDraws = middle->draws;
    std::uint64_t pixels = platform->PaintedPixels(h), paints = platform->PaintCount(h);

    // The two updates stay two rectangles in the update region. One paint then handles both and
    // paints 2 × 20 × 20 = 800 pixels, and the middle probe is not drawn again.
    tl->UpdateControl(1, 0);
    br->UpdateControl(1, 0);
    EXPECT_EQ(platform->GetUpdateRegion(h).size(), 2u);
    platform->Pump();
    EXPECT_EQ(platform->PaintCount(h), paints + 1) << "one paint for both areas";
    EXPECT_EQ(platform->PaintedPixels(h) - pixels, 2u * 20 * 20);
    EXPECT_EQ(middle->draws, middleDraws) << "what lies between is left alone";
    EXPECT_TRUE(Near(platform->Pixel(h, 5, 5), 0xFFFF0000));
    EXPECT_TRUE(Near(platform->Pixel(h, 390, 290), 0xFF0000FF));
}

TEST(UpdateRegion, OverlappingRectanglesMergeAndManyCollapse) {
    // The subclass only makes AddToRegion reachable from the test, since it is called here without
    // a platform object.
    struct Access : HeadlessPlatform {
        using HeadlessPlatform::AddToRegion;
    };
    std::vector<CRect> region;
    Access::AddToRegion(region, CRect(0, 0, 10, 10));
    Access::AddToRegion(region, CRect(50, 0, 60, 10));
    // The third rectangle overlaps both earlier ones, so all three merge into their bounding box
    // (0, 0, 60, 10).
    Access::AddToRegion(region, CRect(5, 5, 55, 8));  // overlaps both: one rectangle
    ASSERT_EQ(region.size(), 1u);
    EXPECT_EQ(region[0], CRect(0, 0, 60, 10));
    Access::AddToRegion(region, CRect(0, 20, 10, 30));
    // The rectangle (0, 10, 10, 20) shares edges with both neighbours but overlaps neither, so it
    // is kept separately, as is the empty rectangle below, which adds nothing.
    Access::AddToRegion(region, CRect(0, 10, 10, 20));  // touching is not overlapping
    EXPECT_EQ(region.size(), 3u);
    Access::AddToRegion(region, CRect());
    EXPECT_EQ(region.size(), 3u);
    // Thirteen separate squares bring the count from 3 to 16; one more separate square then
    // replaces the whole list with one bounding box from (0, 0) to (410, 110).
    for (int i = 0; i < 13; ++i)
        Access::AddToRegion(region, CRect(100 + 20 * i, 100, 110 + 20 * i, 110));
    EXPECT_EQ(region.size(), 16u);
    Access::AddToRegion(region, CRect(400, 100, 410, 110));
    ASSERT_EQ(region.size(), 1u) << "scattered requests fall back to their bounding box";
    EXPECT_EQ(region[0], CRect(0, 0, 410, 110));
}

class HidingDialog : public TestDialog {
public:
    // Hides the window and returns 0, which the tests treat as refusing the close.
    int OnClose() override {
        ShowWindow(SW_HIDE);
        return 0;
    }
};

// A posted WM_CLOSE reaches OnClose: when it refuses, the window still exists but is hidden; a
// plain TestDialog agrees, and its handle becomes null.
TEST_F(UiTest, CloseRequestLeavesTheWindowWhenOnCloseRefuses) {
    HidingDialog main;
    ASSERT_TRUE(main.CreateAt());
    main.ShowWindow(SW_SHOW);
    main.PostMessageW(WM_CLOSE, 0, 0);  // what the window manager's close button sends
    platform->Pump();
    ASSERT_TRUE(platform->IsWindow(main.GetSafeHwnd())) << "the main window only hides";
    EXPECT_FALSE(main.IsWindowVisible());
    TestDialog box;
    ASSERT_TRUE(box.CreateAt());
    box.PostMessageW(WM_CLOSE, 0, 0);
    platform->Pump();
    EXPECT_EQ(box.GetSafeHwnd(), nullptr) << "a dialog that agrees closes";
}

TEST_F(UiTest, RefusedCloseKeepsAModalDialogModal) {
    TestDialog owner;
    ASSERT_TRUE(owner.CreateAt());
    struct Stubborn : TestDialog {
        // Post-decrement: the first call sees 1 and refuses (returns 0); every later call sees 0
        // or less and agrees (returns 1).
        int OnClose() override { return refusals-- > 0 ? 0 : 1; }
        int refusals = 1;
    } dlg;
    ASSERT_TRUE(dlg.Create(owner.GetSafeHwnd(), L"ask", 0x96000000, 0, CRect(0, 0, 50, 50)));
    bool ownerDisabledAfterRefusal = false;
    int step = 0;
    // The idle hook drives the modal loop from inside ShowModal: first it posts a close that is
    // refused, next it checks the owner is still disabled and ends the dialog with DoOK. Returning
    // true keeps it called until it has run five times.
    platform->SetIdleHook([&] {
        if (step == 0)
            dlg.PostMessageW(WM_CLOSE, 0, 0);  // the window manager's close: refused
        if (step == 1) {
            ownerDisabledAfterRefusal = !platform->IsWindowEnabled(owner.GetSafeHwnd());
            dlg.DoOK();
        }
        return step++ < 5;
    });
    // ShowModal gives back 1 from DoOK, and the owner is enabled again once the dialog is gone.
    EXPECT_EQ(dlg.ShowModal(), 1u);
    EXPECT_TRUE(ownerDisabledAfterRefusal);
    EXPECT_TRUE(platform->IsWindowEnabled(owner.GetSafeHwnd()));
}

TEST_F(UiTest, KeysReachTheWindowAgainWhenTheFocusComesBack) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.CreateAt());
    dlg.ShowWindow(SW_SHOW);
    Probe* p = dlg.AddProbe(5, CRect(0, 0, 100, 100));
    p->acceptKeys = 1;
    HWND h = dlg.GetSafeHwnd();
    // Alt goes down and the focus leaves and returns with no key-up for it, so the window must not
    // still treat Alt as held.
    platform->KeyDown(VK_LMENU);  // Alt of Alt+Tab: released while another program has focus
    platform->InputFocusOut(h);
    platform->InputFocusIn(h);
    platform->Pump();
    p->keys.clear();
    // After focus returns, the window has the focus and its paint manager is active, and an 'A'
    // press reaches the probe with no modifier flags.
    EXPECT_EQ(platform->GetFocus(), h);
    EXPECT_EQ(dlg.GetPaintManager().IsActive(), 1);
    platform->KeyDown('A');
    platform->Pump();
    ASSERT_EQ(p->keys.size(), 1u);
    EXPECT_EQ(p->keys[0], unsigned{'A'});
    EXPECT_EQ(p->lastModifiers, 0u) << "Alt is not held any more";
}

TEST_F(UiTest, ClosingAPopupGivesTheKeyboardBackToItsOwner) {
    TestDialog main;
    ASSERT_TRUE(main.CreateAt());
    main.ShowWindow(SW_SHOW);
    // The popup is created on the heap and is not destroyed by CloseWindow: the handle becomes
    // null after the pump, and the object is deleted at the end.
    auto* popup = new MPopupWnd;
    ASSERT_TRUE(popup->Create(main.GetSafeHwnd(), L"", 0x96000000, 0, CRect(10, 10, 60, 60)));
    // Creating the popup moves the keyboard focus to it; once it is closed, focus goes back to the
    // owner, not nowhere.
    ASSERT_EQ(platform->GetFocus(), popup->GetSafeHwnd());
    popup->CloseWindow();
    platform->Pump();
    EXPECT_EQ(popup->GetSafeHwnd(), nullptr);
    EXPECT_EQ(platform->GetFocus(), main.GetSafeHwnd());
    delete popup;
}

// A window with no owner is reported as Normal, an owned TestDialog as Dialog and an MPopupWnd as
// Popup, though the last two are created with the same owner and style.
TEST_F(UiTest, WindowsTellTheWindowSystemWhatTheyAre) {
    TestDialog main;
    ASSERT_TRUE(main.CreateAt());
    TestDialog owned;
    ASSERT_TRUE(owned.Create(main.GetSafeHwnd(), L"box", 0x96000000, 0, CRect(0, 0, 50, 50)));
    MPopupWnd popup;
    ASSERT_TRUE(popup.Create(main.GetSafeHwnd(), L"", 0x96000000, 0, CRect(0, 0, 50, 50)));
    EXPECT_EQ(platform->GetWindowKind(main.GetSafeHwnd()), WindowKind::Normal);
    EXPECT_EQ(platform->GetWindowKind(owned.GetSafeHwnd()), WindowKind::Dialog);
    EXPECT_EQ(platform->GetWindowKind(popup.GetSafeHwnd()), WindowKind::Popup);
}

// Reads the whole file one byte at a time; a file that cannot be opened gives an empty vector
// instead of an error.
std::vector<unsigned char> ReadFile(const std::string& path) {
    std::vector<unsigned char> out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    for (int c; f && (c = std::fgetc(f)) != EOF;)
        out.push_back(static_cast<unsigned char>(c));
    if (f)
        std::fclose(f);
    return out;
}

// An icon file with one PNG entry.
std::vector<unsigned char> IconWithPng(const std::vector<unsigned char>& png, int size) {
    // The size argument is stored as a single byte, twice, so values above 255 would wrap.
    std::vector<unsigned char> ico = {
        0, 0, 1, 0, 1,  0, static_cast<unsigned char>(size), static_cast<unsigned char>(size),
        0, 0, 1, 0, 32, 0};
    // The PNG length and then 22 are appended as four bytes each, lowest byte first; 22 is the 14
    // header bytes above plus these 8, the offset where the PNG data starts.
    for (std::uint32_t v : {static_cast<std::uint32_t>(png.size()), 22u})
        for (int i = 0; i < 4; ++i)
            ico.push_back(static_cast<unsigned char>(v >> (8 * i)));
    ico.insert(ico.end(), png.begin(), png.end());
    return ico;
}

// The program's icon file is made from an 8 × 8 PNG whose pixels are 0x80FF0000. A window's icon
// data is 2 + 64 values: width first, then what the test treats as the 64 pixels starting at index
// 2, with the alpha of 0x80 kept as it is and not multiplied into the colour.
TEST_F(UiTest, ManagedWindowsShowTheProgramIconAndResourcesCanReplaceIt) {
    WritePng("icon8.png", 8, 8, 0x80FF0000);
    WritePng("icon4.png", 4, 4, 0xFF00FF00);
    auto png8 = ReadFile(skinDir + "icon8.png"), png4 = ReadFile(skinDir + "icon4.png");
    auto ico = IconWithPng(png8, 8);
    std::FILE* f = std::fopen((skinDir + "vekoradriver.ico").c_str(), "wb");
    std::fwrite(ico.data(), 1, ico.size(), f);
    std::fclose(f);

    TestDialog dlg;
    ASSERT_TRUE(dlg.CreateAt());
    auto icon = platform->GetWindowIcon(dlg.GetSafeHwnd());
    ASSERT_EQ(icon.size(), 2u + 64);
    EXPECT_EQ(icon[0], 8u);
    EXPECT_EQ(icon[2], 0x80FF0000u) << "straight, not premultiplied, alpha";
    MPopupWnd menu;
    ASSERT_TRUE(menu.Create(dlg.GetSafeHwnd(), L"", 0x96000000, 0, CRect(0, 0, 20, 20)));
    // A popup created from MPopupWnd gets no icon at all.
    EXPECT_TRUE(platform->GetWindowIcon(menu.GetSafeHwnd()).empty()) << "menus have no icon";

    // A 4 × 4 PNG resource with id 107 replaces the icon, and SetIcon returns 1; the icon resource
    // 108, with too few bytes, makes SetIcon return 0 and leaves the 4-pixel icon in place.
    RegisterResource(1, 107, L"PNG", png4);
    EXPECT_EQ(dlg.SetIcon(107), 1);
    EXPECT_EQ(platform->GetWindowIcon(dlg.GetSafeHwnd())[0], 4u);
    RegisterResource(1, 108, L"ICO", {0, 0, 1, 0, 9, 0, 1, 2, 3});  // truncated directory
    EXPECT_EQ(dlg.SetIcon(108), 0);
    EXPECT_EQ(platform->GetWindowIcon(dlg.GetSafeHwnd())[0], 4u) << "a bad icon changes nothing";
}

// Minimising keeps the window alive and iconic; a restore coming from the window system clears the
// iconic state and causes at least one new paint.
TEST_F(UiTest, MinimiseKeepsTheWindowAndRestoreRepaintsIt) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.CreateAt());
    dlg.ShowWindow(SW_SHOW);
    platform->Pump();
    dlg.OnMinimize();
    EXPECT_EQ(dlg.IsIconic(), 1);
    EXPECT_TRUE(platform->IsWindow(dlg.GetSafeHwnd()));
    std::uint64_t paints = platform->PaintCount(dlg.GetSafeHwnd());
    platform->InputWindowState(dlg.GetSafeHwnd(), false);  // restored from the task list
    platform->Pump();
    EXPECT_EQ(dlg.IsIconic(), 0);
    EXPECT_GT(platform->PaintCount(dlg.GetSafeHwnd()), paints);
}

}  // namespace
}  // namespace VKUI::test
