// The bubble tip, the drop shadow and the loading window.
#include "ControlsFixture.h"
#include "vkui/core/LoadingWnd.h"
#include "vkui/core/MAirBladder.h"
#include "vkui/core/MShadow.h"

namespace VKUI::test {
namespace {

// Tests the bubble tip (MAirBladder), the drop shadow (MShadow) and the loading window on the
// simulated platform of ControlTest, whose `platform` moves a fake clock, pumps messages and
// reports window rectangles, visibility and stacking order. The bubble cases show a message at the
// fixed screen point kAnchor and rebuild the expected window rectangle from the measured text. The
// timing cases advance the clock and pump so that due timers fire. The shadow cases check the
// setters' range limits, the alpha of the generated bitmap, and that the shadow window follows its
// dialog until the dialog is destroyed.
const CPoint kAnchor(600, 400);

// One placement case: the name suffix of the test, the mode passed as SetAirBladderMsg's fourth
// argument, and the message, which may contain '\n' line breaks.
struct BubbleCase {
    const char* name;
    int mode;
    const wchar_t* text;
};

class BubbleTest : public ControlTest {
protected:
    // The bubble belongs to the paint manager and may be null until a message has been set, so
    // BubbleWnd and Shown test it first.
    MAirBladder* Bubble() { return pm().GetAirBladder(); }
    HWND BubbleWnd() { return Bubble() ? Bubble()->GetSafeHwnd() : nullptr; }
    bool Shown() { return Bubble() && Bubble()->IsShown(); }
};

class BubblePlaceTest : public BubbleTest, public ::testing::WithParamInterface<BubbleCase> {};

// w is the width of the widest line and e is the height of "Ag" times the line count. For example,
// "first line\nsecond" in mode 3 gives n = 2, so the expected rectangle runs from x-25 to x+w+15
// and from y to y+e+30.
TEST_P(BubblePlaceTest, WindowRectFollowsTheMode) {
    const BubbleCase& c = GetParam();
    ASSERT_EQ(pm().SetAirBladderMsg(c.text, kAnchor, 1, c.mode), 1);
    FontSpec font{Manager::GetFontName(), 14, 0};
    std::wstring text = c.text;
    int w = 0, n = 0;
    // When find returns npos, end - start is huge and substr simply takes the rest of the text;
    // the loop then counts that last line and stops.
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(L'\n', start);
        w = std::max(w, MRender::GetTextBounds(font, text.substr(start, end - start)).cx);
        ++n;
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    int e = n * MRender::GetTextBounds(font, L"Ag").cy, x = kAnchor.x, y = kAnchor.y;
    CRect expected;
    // Mode 1 is right of the anchor and centred on it vertically, w+40 by e+20. Mode 2 is left of
    // it, ending at x, with its top 27 px above. Mode 3 is below it, starting 25 px to the left,
    // w+40 by e+30. Mode 4 is above it, centred horizontally, w+30 by e+20, with its bottom on the
    // anchor.
    switch (c.mode) {
        case 1:
            expected = CRect(x, y - e / 2 - 10, x + w + 40, y - e / 2 - 10 + e + 20);
            break;
        case 2:
            expected = CRect(x - w - 40, y - 27, x, y + e - 7);
            break;
        case 3:
            expected = CRect(x - 25, y, x + w + 15, y + e + 30);
            break;
        case 4:
            expected = CRect(x - (w + 30) / 2, y - e - 20, x - (w + 30) / 2 + w + 30, y);
            break;
    }
    EXPECT_EQ(platform->GetWindowRect(BubbleWnd()), expected);
}

// Each case's name becomes its test name suffix. Two mode-3 cases compare a single-line height
// with a two-line height.
INSTANTIATE_TEST_SUITE_P(Modes, BubblePlaceTest,
                         ::testing::Values(BubbleCase{"RightOfAnchor", 1, L"Set Successful!"},
                                           BubbleCase{"LeftOfAnchor", 2, L"Set Successful!"},
                                           BubbleCase{"BelowAnchor", 3, L"Set Successful!"},
                                           BubbleCase{"BelowTwoLines", 3, L"first line\nsecond"},
                                           BubbleCase{"AboveAnchor", 4, L"配置 saved"}),
                         [](const ::testing::TestParamInfo<BubbleCase>& i) {
                             return std::string(i.param.name);
                         });

// The dialog refuses a point that has x or y equal to 0, returns 0 and shows nothing.
// GetAirBladderPoint(p, 1) gives the bottom centre of the control in screen coordinates, here
// client (70, 50) for the rectangle 20..120 x 20..50. The bubble then opens in mode 3 with its top
// on that point, and the dialog stays active.
TEST_F(BubbleTest, DialogRefusesAPointOnAnAxisAndShowsBelowTheControl) {
    EXPECT_EQ(dlg.SetAirBladderMsg(L"tip", CPoint(0, 300), 1), 0);
    EXPECT_EQ(dlg.SetAirBladderMsg(L"tip", CPoint(300, 0), 1), 0);
    EXPECT_FALSE(Shown());
    Probe* p = dlg.AddProbe(3, CRect(20, 20, 120, 50));
    CPoint at = dlg.GetAirBladderPoint(p, 1);
    EXPECT_EQ(at, dlg.ClientToScreen(CPoint(70, 50)));
    EXPECT_EQ(dlg.SetAirBladderMsg(L"tip", at, 1), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Bubble()->GetMode(), 3);
    EXPECT_EQ(platform->GetActiveWindow(), hwnd) << "the dialog keeps the keyboard";
    EXPECT_EQ(platform->GetWindowRect(BubbleWnd()).top, at.y);
}

// A bubble hides 5000 ms after it is shown. Repeating the same text and anchor while it is shown
// returns 1 but keeps both the window's current position and the first timer, so it hides at 4000
// + 1000 ms.
TEST_F(BubbleTest, IdenticalRequestNeitherMovesNorRetimes) {
    ASSERT_EQ(dlg.SetAirBladderMsg(L"Macro name cannot be empty", kAnchor, 1), 1);
    CRect first = platform->GetWindowRect(BubbleWnd());
    platform->AdvanceTime(4000);
    platform->Pump();
    // Someone moved the window meanwhile: the identical request must not move it back.
    CRect moved = first;
    moved.OffsetRect(30, 0);
    platform->MoveWindow(BubbleWnd(), moved, true);
    EXPECT_EQ(dlg.SetAirBladderMsg(L"Macro name cannot be empty", kAnchor, 1), 1);
    EXPECT_EQ(platform->GetWindowRect(BubbleWnd()), moved);
    platform->AdvanceTime(1000);
    platform->Pump();
    EXPECT_FALSE(Shown()) << "hidden 5 s after the first request";

    // Once hidden, the same message shows again, with a time of its own.
    EXPECT_EQ(dlg.SetAirBladderMsg(L"Macro name cannot be empty", kAnchor, 1), 1);
    EXPECT_TRUE(Shown());
    // A fresh show computes the rectangle again, so the manual 30 px move is undone.
    EXPECT_EQ(platform->GetWindowRect(BubbleWnd()), first);
    // The new timer counts from the second show: at 4999 ms the bubble is still up, at 5000 ms it
    // hides.
    platform->AdvanceTime(4999);
    platform->Pump();
    EXPECT_TRUE(Shown());
    platform->AdvanceTime(1);
    platform->Pump();
    EXPECT_FALSE(Shown());
}

// With type 4 as the third argument, the bubble survives 20 s of timers. ShowAirBladder(0, type)
// hides it only when the type matches, yet it returns 1 for the mismatched type 2.
TEST_F(BubbleTest, TypeFourStaysUntilHiddenByItsType) {
    ASSERT_EQ(pm().SetAirBladderMsg(L"hold", kAnchor, 4, 4), 1);
    pm().ShowAirBladder(1, 0);
    platform->AdvanceTime(20000);
    platform->Pump();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(pm().ShowAirBladder(0, 2), 1);
    EXPECT_TRUE(Shown()) << "a hide for another type is ignored";
    pm().ShowAirBladder(0, 4);
    EXPECT_FALSE(Shown());
}

TEST_F(BubbleTest, PressInTheDialogHidesTheBubble) {
    // With no bubble created yet, ShowAirBladder returns 0; once one is shown, a press in the
    // dialog hides it.
    EXPECT_EQ(pm().ShowAirBladder(1, 0), 0) << "no bubble yet";
    dlg.SetAirBladderMsg(L"tip", kAnchor, 1);
    Click({10, 10});
    EXPECT_FALSE(Shown());
}

// ---- Shadow ----------------------------------------------------------------------------------

struct SetterCase {
    // apply runs one setter on a fresh MShadow; result is the value that setter must return.
    const char* name;
    int (*apply)(MShadow&);
    int result;
};

class ShadowSetterTest : public ::testing::TestWithParam<SetterCase> {};

// A refused setter (0) must leave every default as it was: size 0, darkness 150, sharpness 5,
// position (5, 5).
TEST_P(ShadowSetterTest, RangesAreChecked) {
    MShadow s;
    EXPECT_EQ(GetParam().apply(s), GetParam().result);
    if (GetParam().result == 0) {
        EXPECT_EQ(s.GetSize(), 0);
        EXPECT_EQ(s.GetDarkness(), 150);
        EXPECT_EQ(s.GetSharpness(), 5);
        EXPECT_EQ(s.GetPosition(), CPoint(5, 5));
    }
}

// The cases bracket each range. Size -35 is accepted and ±36 refused; darkness 255 is accepted and
// 256 refused; sharpness -1 and 36 are refused; a position component of ±35 is accepted and ±36
// refused.
INSTANTIATE_TEST_SUITE_P(
    Setters, ShadowSetterTest,
    ::testing::Values(
        SetterCase{"Size36", [](MShadow& s) { return s.SetSize(36); }, 0},
        SetterCase{"SizeMinus36", [](MShadow& s) { return s.SetSize(-36); }, 0},
        SetterCase{"SizeMinus35", [](MShadow& s) { return s.SetSize(-35); }, 1},
        SetterCase{"Darkness256", [](MShadow& s) { return s.SetDarkness(256); }, 0},
        SetterCase{"Darkness255", [](MShadow& s) { return s.SetDarkness(255); }, 1},
        SetterCase{"SharpnessNegative", [](MShadow& s) { return s.SetSharpness(-1); }, 0},
        SetterCase{"Sharpness36", [](MShadow& s) { return s.SetSharpness(36); }, 0},
        SetterCase{"PositionX36", [](MShadow& s) { return s.SetPosition(36, 0); }, 0},
        SetterCase{"PositionYMinus36", [](MShadow& s) { return s.SetPosition(0, -36); }, 0},
        SetterCase{"PositionEdges", [](MShadow& s) { return s.SetPosition(-35, 35); }, 1}),
    [](const ::testing::TestParamInfo<SetterCase>& i) { return std::string(i.param.name); });

// Gives the top byte (alpha) of pixel (x, y) of a 32-bit cairo image. The flush makes pending
// drawing visible in the raw data, and rows lie stride bytes apart.
std::uint32_t Alpha(const Image* img, int x, int y) {
    cairo_surface_flush(img->Surface());
    const unsigned char* row = cairo_image_surface_get_data(img->Surface()) +
                               y * cairo_image_surface_get_stride(img->Surface());
    return reinterpret_cast<const std::uint32_t*>(row)[x] >> 24;
}

TEST(ShadowBitmap, DarkUnderTheWindowFadingOutwardsAndOffset) {
    MShadow s;
    s.SetDarkness(200);
    s.SetSharpness(6);
    s.SetPosition(4, 4);
    auto img = s.MakeShadow(100, 60, 0);
    // The bitmap is the window size plus an equal margin m on every side, so m is half of the
    // extra width and the height must be 60 + 2m.
    int m = (img->Width() - 100) / 2;
    EXPECT_EQ(img->Height(), 60 + 2 * m);
    EXPECT_EQ(Alpha(img.get(), m + 50, m + 30), 200u) << "full darkness under the middle";
    EXPECT_EQ(Alpha(img.get(), 0, 0), 0u) << "nothing at the far corner";
    // Moved by (4, 4): more shadow below-right of the window's edge than above-left of it.
    EXPECT_GT(Alpha(img.get(), m + 100 + 2, m + 30), Alpha(img.get(), m - 3, m + 30));
    // Softened: partial alpha around the edge.
    std::uint32_t edge = Alpha(img.get(), m + 104, m + 30);
    EXPECT_GT(edge, 20u);
    EXPECT_LT(edge, 190u);
    // PreMultiply scales each channel by alpha/255: red 255 at alpha 128 gives 0x80 in both the
    // alpha byte and the red byte, 0x80800000.
    EXPECT_EQ(MShadow::PreMultiply(RGB(255, 0, 0), 128), 0x80800000u);
}

// CreateShadow(1, 5) registers the shadow in MShadow's static map under the dialog's HWND. The
// shadow window must sit below the dialog in platform->Windows() order, be disabled, and match
// ShadowRect after a move and after an accepted size change; refused setters return 0. Minimising
// hides it, restoring shows it again after a pump, and destroying the dialog destroys it and
// removes the map entry.
TEST_F(ControlTest, ShadowWindowFollowsTheDialogBelowIt) {
    ASSERT_EQ(dlg.CreateShadow(1, 5), 1);
    MShadow* s = pm().GetShadow();
    ASSERT_NE(s, nullptr);
    HWND shadow = s->GetShadowWnd();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(MShadow::GetShadowMap()[hwnd], s);
    EXPECT_TRUE(platform->IsWindowVisible(shadow));
    auto order = platform->Windows();
    // The index of h in the stacking list; a window that is not listed gives order.size().
    auto pos = [&](HWND h) { return std::find(order.begin(), order.end(), h) - order.begin(); };
    EXPECT_LT(pos(shadow), pos(hwnd)) << "below the dialog";
    EXPECT_EQ(platform->GetWindowRect(shadow), s->ShadowRect());
    EXPECT_EQ(platform->IsWindowEnabled(shadow), false) << "takes no mouse";

    dlg.MoveWindow(300, 200, 400, 300);
    EXPECT_EQ(platform->GetWindowRect(shadow), s->ShadowRect());
    EXPECT_EQ(dlg.SetSize(36), 0);
    EXPECT_EQ(dlg.SetDarkness(256), 0);
    EXPECT_EQ(dlg.SetSize(3), 1);
    EXPECT_EQ(platform->GetWindowRect(shadow), s->ShadowRect()) << "a new size refreshes it";
    dlg.ShowWindow(SW_MINIMIZE);
    EXPECT_FALSE(platform->IsWindowVisible(shadow));
    dlg.ShowWindow(SW_RESTORE);
    platform->Pump();
    EXPECT_TRUE(platform->IsWindowVisible(shadow));
    dlg.DestroyWindow();
    EXPECT_FALSE(platform->IsWindow(shadow));
    EXPECT_EQ(MShadow::GetShadowMap().count(hwnd), 0u);
}

// Without pictures the loading window draws a 12-frame spinner of its own. LoadAnimateImage splits
// a strip into the given number of frames, here 2, and a missing GIF makes LoadGifImage return
// false.
TEST_F(ControlTest, LoadingWindowAnimatesWithOrWithoutItsPictures) {
    LoadingWnd w;
    ASSERT_TRUE(w.CreateDlg(nullptr, CRect(100, 100, 300, 300)));
    EXPECT_EQ(w.GetFrameCount(), 12) << "no pictures: the drawn spinner";
    platform->Pump();
    // 240 ms pass in one step. The three advance-by-zero and pump rounds then deliver the due
    // timer messages, after which the frame index must have moved past 0.
    platform->AdvanceTime(80 * 3);
    for (int i = 0; i < 3; ++i)
        platform->AdvanceTime(0), platform->Pump();
    EXPECT_GT(w.GetFrameIndex(), 0);
    std::uint32_t centre = platform->Pixel(w.GetSafeHwnd(), 100, 100);
    EXPECT_NE(centre, 0u) << "painted";
    WriteStrip("spin.png", 10, 10, {0xFFFF0000, 0xFF00FF00});
    EXPECT_TRUE(w.LoadAnimateImage(L"spin.png", 2));
    EXPECT_EQ(w.GetFrameCount(), 2);
    EXPECT_FALSE(w.LoadGifImage(L"loading\\missing.gif"));
}

}  // namespace
}  // namespace VKUI::test
