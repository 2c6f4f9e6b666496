// A real X11 dialog receives a click injected with xdotool: the click reaches the control
// under the pointer (not its neighbour), the control repaints, and the screen shows it. A
// screenshot of the screen is kept as a test artifact.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "XPixels.h"
#include "vkui/core/MControlFont.h"
#include "vkui/core/MDialog.h"
#include "vkui/core/MPopupWnd.h"
#include "vkui/core/MRender.h"
#include "vkui/platform/Platform.h"

namespace VKUI {
namespace {

// Ids of the controls that took the focus, in order.
std::vector<unsigned> g_focusLog;

// Records each control that gains focus in g_focusLog before handing on to the base class, so the
// modal test can check the order in which Tab and the click moved the focus.
class Swatch : public MControlFont {
public:
    int SetControlFocus(int focus) override {
        if (focus)
            g_focusLog.push_back(id_);
        return MControlFont::SetControlFocus(focus);
    }
    // colour_ is the ARGB fill; the top byte is alpha, and PngPixel drops it, so 0xFF2050E0 reads
    // back from a screenshot as 0x2050E0.
    Swatch(MObject* parent, unsigned id, CRect rect, ARGB colour)
        : MControlFont(parent, id, rect), colour_(colour) {}
    // Painting goes through the control cache, which calls RenderControl to fill the cache; the
    // clip rectangle is not used there.
    void DrawControl(HDC& hdc, CRect clip) override { DrawThroughCache(hdc, clip); }
    void RenderControl(HDC& hdc, CRect) override { MRender::DrawColor(hdc, rect_, colour_); }
    // Sends code 1 to the dialog on every press, and ClickDialog counts it in presses[id]. The
    // test uses this count to show that the neighbour control saw no press.
    int OnControlLButtonDown(unsigned, CPoint) override {
        SendMessageW(1, 0, 0);
        return 1;
    }
    // A release counts as a click only when it lands inside the control. It turns the control
    // green, asks for a repaint so the screenshot and the paint count can show the change, and
    // then sends code 2 so ClickDialog counts a click.
    int OnControlLButtonUp(unsigned, CPoint pt) override {
        if (rect_.PtInRect(pt)) {
            colour_ = 0xFF00C000;  // clicked: green
            UpdateControl(1, 0);
            SendMessageW(2, 0, 0);
        }
        return 1;
    }
    ARGB colour_;
};

// Two controls sit side by side: id 7, blue, at x 20..120, and id 8, red, at x 140..240. Both span
// y 20..80.
class ClickDialog : public MDialog {
public:
    void InitUI(CRect) override {
        SetBackColor(RGB(240, 240, 240), RGB(60, 60, 60));
        manager_.AddControl(new Swatch(this, 7, CRect(20, 20, 120, 80), 0xFF2050E0));
        manager_.AddControl(new Swatch(this, 8, CRect(140, 20, 240, 80), 0xFFE02020));
    }
    // Counts the presses (code 1) and clicks (code 2) for each control id. Each id must stay below
    // 16, the size of both arrays.
    long OnMessage(unsigned id, unsigned code, unsigned, long) override {
        if (code == 1)
            presses[id]++;
        if (code == 2)
            clicks[id]++;
        return 0;
    }
    int presses[16] = {};
    int clicks[16] = {};
};

// Dispatches messages until pred() holds or the time runs out.
template <typename Pred>
bool PumpUntil(Pred pred, int ms) {
    // Each pass dispatches every pending message before it tests pred. It then sleeps 5 ms, so the
    // wait does not spin. One last test after the deadline still counts a condition that came true
    // during the final sleep.
    Platform& p = Platform::Get();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (p.PeekMessageW(msg))
            p.DispatchMessageW(msg);
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

std::uint32_t PngPixel(const std::string& path, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return 0;
    }
    cairo_surface_flush(s);
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    // A cairo image surface stores a pixel as a native 32-bit 0xAARRGGBB word, so masking with
    // 0xFFFFFF leaves 0xRRGGBB. The 0 returned on a load failure looks the same as a black pixel.
    std::uint32_t px = reinterpret_cast<std::uint32_t*>(row)[x] & 0xFFFFFF;
    cairo_surface_destroy(s);
    return px;
}

TEST(VkuiX11, InjectedClickReachesTheRightControlAndRepaints) {
    // xdotool and the screenshot both need a live X server, and the platform layer must be the X11
    // one.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through run_with_xvfb.sh";
    Platform& p = Platform::Get();
    ASSERT_STREQ(p.Name(), "x11");

    ClickDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr, L"VKUI e2e", 0x96000000, 0, CRect(200, 150, 500, 270)));
    dlg.ShowWindow(SW_SHOW);
    HWND h = dlg.GetSafeHwnd();
    // Waits for the first paint before taking paintsBefore, so the later repaint check only counts
    // a paint caused by the click.
    ASSERT_TRUE(PumpUntil([&] { return p.PaintCount(h) > 0; }, 3000)) << "first paint";
    std::uint64_t paintsBefore = p.PaintCount(h);

    // (70, 50) is the centre of control 7: x is (20 + 120) / 2 and y is (20 + 80) / 2.
    CPoint target = dlg.ClientToScreen(CPoint(70, 50));  // centre of control 7
    // The short sleep between the move and the click lets the pointer motion arrive before the
    // button event.
    std::string cmd = "xdotool mousemove " + std::to_string(target.x) + " " +
                      std::to_string(target.y) + " sleep 0.1 click 1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    ASSERT_TRUE(PumpUntil([&] { return dlg.clicks[7] > 0; }, 5000)) << "click never arrived";
    EXPECT_EQ(dlg.presses[7], 1);
    EXPECT_EQ(dlg.clicks[7], 1);
    EXPECT_EQ(dlg.presses[8], 0) << "the neighbour must not see the click";
    // Some paint must follow the click, or the screen could still show the old blue colour.
    ASSERT_TRUE(PumpUntil([&] { return p.PaintCount(h) > paintsBefore; }, 3000)) << "no repaint";

    const char* dir = std::getenv("VKUI_ARTIFACT_DIR");
    std::string shot = std::string(dir && *dir ? dir : ".") + "/vkui_e2e_click.png";
    std::string grab = "import -display \"$DISPLAY\" -window root '" + shot + "'";
    ASSERT_EQ(std::system(grab.c_str()), 0) << grab;
    // The screen shows the clicked control green and its neighbour still red.
    EXPECT_EQ(PngPixel(shot, target.x, target.y), 0x00C000u);
    // (190, 50) is the centre of control 8: x is (140 + 240) / 2. It must still show the red
    // 0xFFE02020 without its alpha byte.
    CPoint other = dlg.ClientToScreen(CPoint(190, 50));
    EXPECT_EQ(PngPixel(shot, other.x, other.y), 0xE02020u);
    std::printf("screenshot: %s\n", shot.c_str());
}

// A modal X11 dialog: keys typed with xdotool move the focus with Tab, and a click on the
// OK control ends ShowModal with result 1.
class ModalDialog : public ClickDialog {
public:
    // After the base class adds controls 7 and 8, every control becomes a tab stop, so Tab goes
    // from 7 to 8.
    void InitUI(CRect client) override {
        ClickDialog::InitUI(client);
        for (MControl* c : manager_.GetControls())
            c->SetTabStop(1);
    }
    long OnMessage(unsigned id, unsigned code, unsigned w, long l) override {
        ClickDialog::OnMessage(id, code, w, l);
        // A click on control 7 stores which control has the focus at that moment, then DoOK ends
        // ShowModal, which the test expects to return 1.
        if (id == 7 && code == 2) {
            focusAtClick =
                manager_.GetFocusControl() ? manager_.GetFocusControl()->GetControlID() : 0;
            DoOK();
        }
        return 0;
    }
    // The timer fires inside the modal loop, because ShowModal does not return until the dialog
    // ends. typed and KillTimer keep the xdotool command to a single launch.
    void OnTimer(WPARAM id) override {
        if (id == 1 && !typed) {  // the dialog is up: let the "user" act
            typed = true;
            KillTimer(1);
            // Stores 0 when no control has the focus yet, which is what the test expects before
            // any key is typed.
            focusBeforeKeys =
                manager_.GetFocusControl() ? manager_.GetFocusControl()->GetControlID() : 0;
            CPoint ok = ClientToScreen(CPoint(70, 50));
            std::string cmd = "(xdotool key Tab key Tab sleep 0.2 mousemove " +
                              std::to_string(ok.x) + " " + std::to_string(ok.y) +
                              " sleep 0.1 click 1) &";
            // The trailing & runs xdotool in the background, so std::system returns at once and
            // the modal loop can dispatch the keys and the click as they arrive.
            std::system(cmd.c_str());
        }
    }
    bool typed = false;
    // Both fields start at 99, so a value that was never set cannot pass the checks for 0 and 7.
    unsigned focusBeforeKeys = 99;
    unsigned focusAtClick = 99;
};

TEST(VkuiX11, ModalLoopTakesTabKeysAndEndsWithTheClickedResult) {
    ModalDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr, L"VKUI modal", 0x96000000, 0, CRect(300, 300, 600, 420)));
    // The timer has to be set before ShowModal, because ShowModal blocks until DoOK.
    dlg.SetTimer(1, 300);
    auto start = std::chrono::steady_clock::now();
    g_focusLog.clear();
    unsigned result = dlg.ShowModal();
    EXPECT_EQ(result, 1u);
    EXPECT_EQ(dlg.focusBeforeKeys, 0u);
    // Two Tabs: the first tab stop (7), then the next (8); the click then focuses 7 again.
    EXPECT_EQ(g_focusLog, (std::vector<unsigned>{7, 8, 7}));
    EXPECT_EQ(dlg.focusAtClick, 7u);
    EXPECT_EQ(dlg.presses[8], 0);
    // A bound on the whole run, so a modal loop that never ends fails the test instead of hanging
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(VkuiX11, LayeredDialogKeepsPerPixelAlphaInItsWindow) {
    Platform& p = Platform::Get();
    ClickDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr, L"VKUI layered", 0x96000000, 0, CRect(50, 500, 250, 600)));
    // The dialog becomes layered before it is shown, so its first paint already uses per-pixel
    // alpha.
    dlg.SetLayeredWindow(1);
    dlg.ShowWindow(SW_SHOW);
    HWND h = dlg.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return p.PaintCount(h) > 0; }, 3000));
    int depth = 0;
    unsigned long background = 0, control = 0;
    ASSERT_TRUE(ReadWindowPixel(p.NativeHandle(h), 150, 90, background, depth));  // fill, alpha 254
    ASSERT_TRUE(ReadWindowPixel(p.NativeHandle(h), 70, 50, control, depth));  // control 7, opaque
    // The alpha byte only exists in a 32-bit visual. At other depths the test checks only the
    // control's colour.
    if (depth == 32) {
        EXPECT_EQ(background >> 24, 0xFEu) << "the window keeps the painted alpha";
        EXPECT_EQ(control >> 24, 0xFFu);
    }
    EXPECT_EQ(control & 0xFFFFFF, 0x2050E0u);
    std::printf("window depth: %d\n", depth);
}

TEST(VkuiX11, RoundedDialogShapesItsWindow) {
    Platform& p = Platform::Get();
    ClickDialog dlg;
    // The corner radius is set before Create, so the window gets its shape when it is made.
    dlg.SetRoundSize(40);
    ASSERT_TRUE(dlg.Create(nullptr, L"VKUI round", 0x96000000, 0, CRect(700, 400, 900, 500)));
    dlg.ShowWindow(SW_SHOW);
    HWND h = dlg.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return p.PaintCount(h) > 0; }, 3000));
    const char* dir = std::getenv("VKUI_ARTIFACT_DIR");
    std::string shot = std::string(dir && *dir ? dir : ".") + "/vkui_e2e_round.png";
    ASSERT_EQ(std::system(("import -display \"$DISPLAY\" -window root '" + shot + "'").c_str()), 0);
    // (701, 401) is one pixel inside the top-left corner of the window at (700, 400), well within
    // the 40-pixel rounding, so the screenshot should show the black screen behind.
    EXPECT_EQ(PngPixel(shot, 701, 401), 0u) << "the corner shows the screen behind";
    // Fill 0xF0F0F0 at alpha 254; the screen shows its premultiplied value.
    std::uint32_t inside = PngPixel(shot, 800, 480);
    // The screenshot pixel must be a light grey: its blue byte is close to the 0xF0 fill, and its
    // green byte equals the blue one.
    EXPECT_GE(inside & 0xFF, 0xEEu) << std::hex << inside;
    EXPECT_EQ(inside >> 8 & 0xFF, inside & 0xFF);
}

TEST(VkuiX11, PopupClosesWhenTheUserClicksAnotherWindow) {
    Platform& p = Platform::Get();
    ClickDialog owner;
    ASSERT_TRUE(owner.Create(nullptr, L"VKUI owner", 0x96000000, 0, CRect(100, 550, 400, 700)));
    owner.ShowWindow(SW_SHOW);
    MPopupWnd popup;
    // The popup is created with the owner as its parent and takes the activation, which the next
    // assertion checks.
    ASSERT_TRUE(popup.Create(owner.GetSafeHwnd(), L"", 0x96000000, 0, CRect(120, 570, 220, 620)));
    ASSERT_TRUE(PumpUntil([&] { return p.PaintCount(popup.GetSafeHwnd()) > 0; }, 3000));
    ASSERT_EQ(p.GetActiveWindow(), popup.GetSafeHwnd());
    // (350, 680) is inside the owner, which spans 100..400 by 550..700, but outside the popup,
    // which spans 120..220 by 570..620.
    ASSERT_EQ(std::system("xdotool mousemove 350 680 sleep 0.1 click 1"), 0);
    // A closed popup reports a null handle. The activation must then go back to the owner.
    EXPECT_TRUE(PumpUntil([&] { return popup.GetSafeHwnd() == nullptr; }, 5000))
        << "popup still open";
    EXPECT_EQ(p.GetActiveWindow(), owner.GetSafeHwnd());
}

class WheelSwatch : public Swatch {
public:
    using Swatch::Swatch;
    int OnControlScroll(int, unsigned direction, CPoint) override {
        directions.push_back(direction);
        return 1;
    }
    std::vector<unsigned> directions;
};

TEST(VkuiX11, WheelNotchesArriveAsDirections) {
    ClickDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr, L"VKUI wheel", 0x96000000, 0, CRect(600, 100, 800, 200)));
    // The control covers the whole 200 x 100 client area, so a wheel event anywhere in the window
    // reaches it.
    auto* w = new WheelSwatch(&dlg, 9, CRect(0, 0, 200, 100), 0xFF808080);
    dlg.GetPaintManager().AddControl(w);
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return Platform::Get().PaintCount(dlg.GetSafeHwnd()) > 0; }, 3000));
    // Button 5 is a notch towards the user (forward, 1); button 4 away from the user (0).
    ASSERT_EQ(std::system("xdotool mousemove 700 150 sleep 0.1 click 5 click 5 click 4"), 0);
    EXPECT_TRUE(PumpUntil([&] { return w->directions.size() >= 3; }, 5000));
    EXPECT_EQ(w->directions, (std::vector<unsigned>{1, 1, 0}));
}

}  // namespace
}  // namespace VKUI
