// What the keyboard view shows: the three modes on the 61- and 98-key layouts at 1x and 2x,
// outlines and tooltips of assigned keys, colours, the slide animation, and the rule that a
// live-preview frame repaints only the keys that changed.
#include <filesystem>

#include "KbviewFixture.h"
#include "vkui/controls/CKeyboardTips.h"

namespace VKUI::test {
namespace {

using vekora::DeviceModel;

constexpr unsigned long kEsc = 41, kOne = 30, kTwo = 31, kQ = 20, kA = 4, kW = 26;
constexpr unsigned long kRed = 0x0000FF, kGreen = 0x00FF00;  // COLORREF
constexpr std::uint32_t kCap = 0x4A505A;                     // the stand-in keycap
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Each channel must be above 240, so blended or anti-aliased edge pixels do not count as outline
// white.
bool IsWhite(std::uint32_t c) {
    return Red(c) > 240 && Green(c) > 240 && Blue(c) > 240;
}
// Red must be strong and green and blue near zero. Negated, it also shows that a ring is absent,
// as in key mode or after a colour is cleared.
bool IsRed(std::uint32_t c) {
    return Red(c) > 220 && Green(c) < 40 && Blue(c) < 40;
}
// Only the gap between green and red counts, so an overlay is found at any brightness. The bytes
// of kCap differ by at most 16, so an unmarked cap never passes.
bool IsGreenTinted(std::uint32_t c) {
    return Green(c) > Red(c) + 40;
}
// Low red with high green and blue: the highlight that a checked key wears in light mode (mode 2).
bool IsCyan(std::uint32_t c) {
    return Red(c) < 100 && Green(c) > 180 && Blue(c) > 200;
}

// Adds one fixed scene and the probe points to KbTest, so that every mode case checks the same
// keys in the same places.
class KeyboardPaintTest : public KbTest {
protected:
    // Esc red, W green, 2 checked, Q assigned, A current (clicked), 1 plain.
    VekoraKeyboardCtrl* Scene(DeviceModel model, unsigned mode) {
        VekoraKeyboardCtrl* v = AddKeyboard(model, mode);
        // The click makes A the current key. Mode 1 outlines the current key and mode 3 does not,
        // so A checks the current-key mark.
        Click(KeyCentre(v, kA));
        v->SetKeyCheck(kTwo, 1);
        v->SetKeyColor(kEsc, kRed);
        v->SetKeyColor(kW, kGreen);
        v->SetTipKey(kQ, L"", L"Macro 1");
        // (5, 5) lies beside every key, so no hover tint changes a probed key and the checks see
        // only the marks set above.
        Move({5, 5});  // no hover
        return v;
    }
    // Middle of the key's left edge, `dx` logical pixels to the right of it.
    CPoint LeftEdge(VekoraKeyboardCtrl* v, unsigned long code, int dx = 0) {
        // The point sits on the key's vertical middle, with integer division rounding down. For
        // example, top 100 and bottom 141 give y 120. The edge is where outlines and rings are
        // drawn.
        CRect r = KeyClientRect(v, code);
        return {r.left + dx, (r.top + r.bottom) / 2};
    }
    std::string ArtifactDir() {
        // Screenshots go under the test temp directory. create_directories does nothing if the
        // directory already exists, so each call is harmless.
        std::string dir = ::testing::TempDir() + "kbview_shots/";
        std::filesystem::create_directories(dir);
        return dir;
    }
};

struct ModeCase {
    // This becomes the test-name suffix and the PNG file name, so it must hold only letters,
    // digits and underscores, as gtest requires.
    const char* name;
    DeviceModel model;
    // 1 is key mode, 2 is light mode and 3 is music mode, as the checks in the switch below show.
    unsigned mode;
    // Device pixels per logical pixel. At() takes logical points and Device() takes raw device
    // pixels.
    double scale;
};

class KeyboardModePixelTest : public KeyboardPaintTest,
                              public ::testing::WithParamInterface<ModeCase> {};

TEST_P(KeyboardModePixelTest, ModeShowsItsMarks) {
    const ModeCase& c = GetParam();
    VekoraKeyboardCtrl* v = Scene(c.model, c.mode);
    OffscreenShot shot(v, c.scale);
    // The image is saved before any check, so a failing case still leaves its picture to look at.
    shot.Save(ArtifactDir() + c.name + ".png");
    auto at = [&](CPoint p) { return shot.At(p); };
    // Key 1 has no check, colour, tip or current state, so its centre must show the bare cap in
    // every mode and at every scale.
    std::uint32_t plainCentre = at(KeyCentre(v, kOne));
    EXPECT_TRUE(Near(plainCentre, kCap)) << std::hex << plainCentre;
    // A white edge on a plain key would mean outlines are drawn on every key, not just on marked
    // ones.
    EXPECT_FALSE(IsWhite(at(LeftEdge(v, kOne)))) << "a plain key has no outline";

    switch (c.mode) {
        case 1:
            EXPECT_TRUE(IsGreenTinted(at(KeyCentre(v, kTwo)))) << "checked key is marked";
            EXPECT_TRUE(IsWhite(at(LeftEdge(v, kQ)))) << "assigned key is outlined";
            EXPECT_TRUE(IsWhite(at(LeftEdge(v, kA)))) << "current key is outlined";
            EXPECT_FALSE(IsRed(at(LeftEdge(v, kEsc)))) << "key mode shows no colours";
            // The probe at dx 1 as well as dx 0 covers the whole 2-pixel width a ring would have.
            EXPECT_FALSE(IsRed(at(LeftEdge(v, kEsc, 1))));
            break;
        case 2:
            EXPECT_TRUE(IsRed(at(LeftEdge(v, kEsc)))) << std::hex << at(LeftEdge(v, kEsc));
            EXPECT_TRUE(IsRed(at(LeftEdge(v, kEsc, 1))));
            // At dx 3 the probe is past the 2-pixel ring. Either the cap colour or any non-red
            // pixel passes, so the checked fill of later keys does not matter here.
            EXPECT_TRUE(Near(at(LeftEdge(v, kEsc, 3)), kCap) || !IsRed(at(LeftEdge(v, kEsc, 3))))
                << "the colour is a 2-pixel line, not a fill";
            // This is written inline because IsGreenTinted is too loose: a ring must be near pure
            // green.
            EXPECT_TRUE(Green(at(LeftEdge(v, kW))) > 220 && Red(at(LeftEdge(v, kW))) < 40);
            EXPECT_TRUE(IsCyan(at(LeftEdge(v, kTwo, 1)))) << "checked key wears the highlight";
            // In light mode a checked key trades the green centre overlay of key mode for the cyan
            // edge.
            EXPECT_FALSE(IsGreenTinted(at(KeyCentre(v, kTwo)))) << "no green overlay";
            EXPECT_TRUE(IsWhite(at(LeftEdge(v, kQ))));
            break;
        case 3:
            // The colour ring is widened by 2 pixels to the left.
            EXPECT_TRUE(IsRed(at(LeftEdge(v, kEsc, -2))));
            EXPECT_TRUE(IsRed(at(LeftEdge(v, kEsc, -1))));
            // Music mode draws neither the checked mark on 2 nor the outline on the assigned key
            // Q.
            EXPECT_TRUE(Near(at(KeyCentre(v, kTwo)), kCap)) << "music mode shows no checks";
            EXPECT_FALSE(IsWhite(at(LeftEdge(v, kQ)))) << "nor outlines";
            break;
    }
    // Only modes 1 and 2 draw outlines, and only at 2x can the width in device pixels differ from
    // the logical width.
    if (c.scale == 2 && c.mode != 3) {
        // A 1-pixel outline is two device pixels wide and crisp at 2x.
        CRect q = KeyClientRect(v, kQ);
        // The shot starts at the control's corner, so the client x is made relative to the control
        // and then doubled. For example, q.left 230 with the control's left at 200 gives dx 60:
        // device pixels 60 and 61 must be white and 62 must not.
        int dx = static_cast<int>((q.left - v->GetRect().left) * 2);
        int dy = static_cast<int>(((q.top + q.bottom) / 2 - v->GetRect().top) * 2);
        EXPECT_TRUE(IsWhite(shot.Device(dx, dy)));
        EXPECT_TRUE(IsWhite(shot.Device(dx + 1, dy)));
        EXPECT_FALSE(IsWhite(shot.Device(dx + 2, dy)));
    }
}

// The cases are two layouts times three modes times two scales. The name lambda makes the test
// names match the PNG names saved above.
INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardModePixelTest,
                         ::testing::Values(ModeCase{"K61_Key_1x", DeviceModel::K61, 1, 1},
                                           ModeCase{"K61_Light_1x", DeviceModel::K61, 2, 1},
                                           ModeCase{"K61_Music_1x", DeviceModel::K61, 3, 1},
                                           ModeCase{"K61_Key_2x", DeviceModel::K61, 1, 2},
                                           ModeCase{"K61_Light_2x", DeviceModel::K61, 2, 2},
                                           ModeCase{"K61_Music_2x", DeviceModel::K61, 3, 2},
                                           ModeCase{"K98_Key_1x", DeviceModel::K98Rgb, 1, 1},
                                           ModeCase{"K98_Light_1x", DeviceModel::K98Rgb, 2, 1},
                                           ModeCase{"K98_Music_1x", DeviceModel::K98Rgb, 3, 1},
                                           ModeCase{"K98_Key_2x", DeviceModel::K98Rgb, 1, 2},
                                           ModeCase{"K98_Light_2x", DeviceModel::K98Rgb, 2, 2},
                                           ModeCase{"K98_Music_2x", DeviceModel::K98Rgb, 3, 2}),
                         [](const ::testing::TestParamInfo<ModeCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(KeyboardPaintTest, TheWindowShowsWhatTheControlRenders) {
    // The real dialog window is compared with an offscreen render of the same control, at the same
    // logical points.
    VekoraKeyboardCtrl* v = Scene(DeviceModel::K98Rgb, 2);
    platform->SavePng(hwnd, ArtifactDir() + "K98_Light_window.png");
    // The probes are a plain cap, Esc's red ring, the cyan highlight of checked 2, Q's outline,
    // and a point just inside the control's top-left corner that shows the background.
    std::vector<CPoint> probes = {KeyCentre(v, kOne),
                                  LeftEdge(v, kEsc),
                                  LeftEdge(v, kTwo, 1),
                                  LeftEdge(v, kQ),
                                  {v->GetRect().left + 2, v->GetRect().top + 2}};
    std::vector<std::uint32_t> window;
    for (CPoint p : probes)
        window.push_back(Pixel(p.x, p.y));
    // Without the dialog's background colour, the corner probe would differ between the window and
    // the shot.
    OffscreenShot shot(v, 1, 0xFFFFFFFF);  // the dialog's own background
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_TRUE(Near(window[i], shot.At(probes[i])))
            << i << ": " << std::hex << window[i] << " vs " << shot.At(probes[i]);
}

TEST_F(KeyboardPaintTest, SetAllSelectColorColoursTheClickedKeyWithoutChecks) {
    VekoraKeyboardCtrl* v = AddKeyboard(DeviceModel::K61, 2);
    Click(KeyCentre(v, kQ));
    // With no checked key, SetAllSelectColor must still reach the current key, Q.
    ASSERT_EQ(v->GetCheckItemCount(), 0);
    v->SetAllSelectColor(kRed);
    EXPECT_EQ(Item(v, kQ)->color, kRed);
    // Keys that are neither checked nor current keep colour 0.
    EXPECT_EQ(Item(v, kA)->color, 0u);
    EXPECT_TRUE(IsRed(Pixel(LeftEdge(v, kQ).x, LeftEdge(v, kQ).y)));

    v->SetKeyCheck(kA, 1);
    v->SetAllSelectColor(kGreen);
    EXPECT_EQ(Item(v, kA)->color, kGreen);
    // Once a check exists, the colour goes to the checked keys and also to the current key.
    EXPECT_EQ(Item(v, kQ)->color, kGreen) << "the current key too";
    v->ResetAllItemColor();
    EXPECT_EQ(Item(v, kA)->color, 0u);
    EXPECT_FALSE(IsRed(Pixel(LeftEdge(v, kQ).x, LeftEdge(v, kQ).y)));
    // With 1, every one of the 61 keys becomes checked and the current key is cleared to -1.
    v->ResetAllItemCheck(1);
    EXPECT_EQ(v->GetCheckItemCount(), 61);
    EXPECT_EQ(v->GetCurrentItem(), -1);
}

TEST_F(KeyboardPaintTest, OnlyAssignedOrCurrentKeysAreOutlinedAndResetTipKeyRemovesOutlines) {
    VekoraKeyboardCtrl* v = AddKeyboard(DeviceModel::K61, 1);
    v->SetTipKey(kQ, L"t1", L"Macro 1");
    v->SetKeyDesc(kQ, L"Key Q");
    // A tip makes Q an assigned key, so mode 1 outlines it. W has nothing assigned and stays
    // plain.
    EXPECT_TRUE(IsWhite(Pixel(LeftEdge(v, kQ).x, LeftEdge(v, kQ).y)));
    EXPECT_FALSE(IsWhite(Pixel(LeftEdge(v, kW).x, LeftEdge(v, kW).y)));
    v->ResetTipKey();
    EXPECT_FALSE(IsWhite(Pixel(LeftEdge(v, kQ).x, LeftEdge(v, kQ).y)));
    // ResetTipKey also drops the description set above, and the key's name shows again.
    EXPECT_EQ(Item(v, kQ)->desc, L"Q");
    EXPECT_TRUE(Item(v, kQ)->tip2.empty());
    v->SetKeyDesc(kQ, L"");
    EXPECT_EQ(Item(v, kQ)->desc, L"Q") << "an empty description falls back to the name";
}

TEST_F(KeyboardPaintTest, TooltipShowsForAssignedKeysAboveTheKey) {
    VekoraKeyboardCtrl* v = AddKeyboard(DeviceModel::K61, 1);
    v->SetTipKey(kQ, L"", L"Macro 1");
    Move(KeyCentre(v, kOne));
    // Hovering a key with no tip must either create no tips window or leave it hidden.
    EXPECT_TRUE(v->GetTipsWindow() == nullptr || !v->GetTipsWindow()->IsShown());

    Move(KeyCentre(v, kQ));
    CKeyboardTips* tips = v->GetTipsWindow();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->IsShown());
    // The title is the key's name, even though the tip was set with an empty first text. The line
    // is the second text.
    EXPECT_EQ(tips->GetTitle(), L"Q");
    EXPECT_EQ(tips->GetLine(), L"Macro 1");
    CRect q = KeyClientRect(v, kQ);
    // The anchor is the screen point at the middle of Q's top edge.
    CPoint anchor = platform->ClientToScreen(hwnd, {(q.left + q.right) / 2, q.top});
    EXPECT_EQ(platform->GetWindowRect(tips->GetSafeHwnd()),
              CRect(anchor.x - 75, anchor.y - 80, anchor.x + 75, anchor.y));
    EXPECT_EQ(platform->GetWindowTextW(tips->GetSafeHwnd()), L"KeyboardTip Window");
    platform->Pump();
    // A non-zero top byte at the tip's centre, (75, 40), shows that the paint after Pump reached
    // the window.
    EXPECT_NE(platform->Pixel(tips->GetSafeHwnd(), 75, 40) >> 24, 0u) << "the tip is painted";
    // Timer 10, when someone starts it, hides the tip once.
    tips->SetTimer(CKeyboardTips::kHideTimer, 500);
    // 600 ms passes the 500 ms timer, so it fires on this Pump.
    platform->AdvanceTime(600);
    platform->Pump();
    EXPECT_FALSE(tips->IsShown());
    // The timer is killed after it fires, so it hides the tip only once.
    EXPECT_FALSE(platform->HasTimer(tips->GetSafeHwnd(), CKeyboardTips::kHideTimer));
    // The move goes one pixel over so that it lands on a point other than the last one, while
    // staying over Q.
    Move(CPoint(KeyCentre(v, kQ).x + 1, KeyCentre(v, kQ).y));
    EXPECT_TRUE(tips->IsShown()) << "the next move over the key shows it again";

    Move(KeyCentre(v, kW));
    EXPECT_FALSE(tips->IsShown());
    // With tips disabled, even an assigned key under the mouse shows no tip.
    v->EnableKBTips(false);
    Move(KeyCentre(v, kQ));
    EXPECT_FALSE(tips->IsShown());
}

TEST_F(KeyboardPaintTest, LightModeKeyWithoutColourShowsNoRing) {
    VekoraKeyboardCtrl* v = AddKeyboard(DeviceModel::K61, 2);
    v->SetKeyColor(kEsc, kRed);
    // Colour 0 counts as "no colour", so setting it after red must take the ring away.
    v->SetKeyColor(kEsc, 0);
    OffscreenShot shot(v, 1);
    EXPECT_FALSE(IsRed(shot.At(LeftEdge(v, kEsc))));
    EXPECT_FALSE(IsRed(shot.At(LeftEdge(v, kEsc, 1))));
}

TEST_F(KeyboardPaintTest, LivePreviewFrameRepaintsOnlyChangedKeys) {
    VekoraKeyboardCtrl* v = AddKeyboard(DeviceModel::K98Rgb, 2);
    // The colours are written straight into the items, as the preview does, so only
    // RedrawChangedKeys can notice the change.
    for (KEY_INFO* k : v->GetKeyItems())
        k->color = 0x202020;
    // Every one of the 98 keys differs from what was last drawn, so all of them are counted.
    ASSERT_EQ(v->RedrawChangedKeys(), 98);
    platform->Pump();
    auto stats = v->GetRenderStats();
    // These are the baseline counters after the first full frame.
    std::uint64_t paints = platform->PaintCount(hwnd);

    // The same colours again: nothing to repaint, not even one window paint.
    for (KEY_INFO* k : v->GetKeyItems())
        k->color = 0x202020;
    EXPECT_EQ(v->RedrawChangedKeys(), 0);
    platform->Pump();
    // An unchanged frame must not even invalidate the window.
    EXPECT_EQ(platform->PaintCount(hwnd), paints);

    // Three keys change colour, written straight into the items as the preview does.
    Item(v, kEsc)->color = kRed;
    Item(v, kQ)->color = kRed;
    Item(v, kW)->color = kGreen;
    // Only the three keys whose colour changed are counted.
    EXPECT_EQ(v->RedrawChangedKeys(), 3);
    platform->Pump();
    auto after = v->GetRenderStats();
    EXPECT_EQ(after.fullRenders, stats.fullRenders) << "no full re-render";
    // One partial render repaints exactly the three keys within a single window paint.
    EXPECT_EQ(after.partialRenders, stats.partialRenders + 1);
    EXPECT_EQ(after.keysRepainted, stats.keysRepainted + 3);
    EXPECT_EQ(platform->PaintCount(hwnd), paints + 1);
    EXPECT_TRUE(IsRed(Pixel(LeftEdge(v, kEsc).x, LeftEdge(v, kEsc).y)));
    EXPECT_TRUE(IsRed(Pixel(LeftEdge(v, kQ).x, LeftEdge(v, kQ).y)));
    // A neighbour kept its ring although the repaint area reached it.
    std::uint32_t one = Pixel(LeftEdge(v, kOne).x, LeftEdge(v, kOne).y);
    // Key 1 keeps the 0x202020 colour given to every key above. Near checks that its ring was
    // redrawn and not wiped by the repaint area.
    EXPECT_TRUE(Near(one, 0x202020)) << std::hex << one;

    // In key mode colours are not shown, so a colour change repaints nothing.
    v->SetKeyboardType(1);
    // The pump lets the mode switch's own repaint happen before the paint count is read.
    platform->Pump();
    paints = platform->PaintCount(hwnd);
    Item(v, kEsc)->color = kGreen;
    // A colour change that key mode does not show counts as no change.
    EXPECT_EQ(v->RedrawChangedKeys(), 0);
    platform->Pump();
    EXPECT_EQ(platform->PaintCount(hwnd), paints);
}

TEST_F(KeyboardPaintTest, HoverRepaintsTheTwoKeysAndTheFrameIsDrawn) {
    VekoraKeyboardCtrl* v = AddKeyboard(DeviceModel::K61, 1);
    Move(KeyCentre(v, kQ));
    // The baseline is taken after Q is already hovered, so the move below shows only the cost of
    // changing keys.
    auto stats = v->GetRenderStats();
    Move(KeyCentre(v, kW));
    // Moving from Q to W repaints two keys, Q losing the hover and W gaining it, without a full
    // render.
    EXPECT_EQ(v->GetRenderStats().keysRepainted, stats.keysRepainted + 2);
    EXPECT_EQ(v->GetRenderStats().fullRenders, stats.fullRenders);
    EXPECT_TRUE(IsGreenTinted(Pixel(KeyCentre(v, kW).x, KeyCentre(v, kW).y)));
    EXPECT_FALSE(IsGreenTinted(Pixel(KeyCentre(v, kQ).x, KeyCentre(v, kQ).y)));

    CPoint from(v->GetRect().left + 20, v->GetRect().top + 25);
    Down(from);
    // Pressing inside the control and moving away by (80, 60) starts a frame drag.
    platform->MouseMove(hwnd, {from.x + 80, from.y + 60});
    platform->Pump();
    ASSERT_TRUE(v->IsDragging());
    // The frame's dotted edge: every other pixel is the frame colour.
    int green = 0;
    for (int x = from.x; x < from.x + 10; ++x)
        green += Near(Pixel(x, from.y), 0x4CFF29);
    // A dotted edge gives about 5 frame pixels in 10. Four allows for the dot pattern starting on
    // either phase.
    EXPECT_GE(green, 4);
    Up({from.x + 80, from.y + 60});
    for (int x = from.x; x < from.x + 10; ++x)
        EXPECT_FALSE(Near(Pixel(x, from.y), 0x4CFF29)) << "the frame is gone after the release";
}

TEST_F(KeyboardPaintTest, SlideAnimationMovesThePictureAndEnds) {
    VekoraKeyboardCtrl* v = AddKeyboard(DeviceModel::K61, 1);
    int height = v->GetRect().Height();
    // Type 0 starts no animation.
    v->SeAnimateType(0);
    EXPECT_FALSE(v->IsAnimating());

    v->SeAnimateType(2);
    EXPECT_TRUE(v->IsAnimating());
    // Type 2 starts with the offset at the full control height.
    EXPECT_EQ(v->GetAnimateOffset(), height);
    // Speeds 1, 2, 3, ... 16, 16, ...: after five ticks the picture is 15 pixels too low.
    for (int i = 0; i < 5; ++i)
        v->OnControlTimer();
    EXPECT_EQ(v->GetAnimateOffset(), height - 15);
    OffscreenShot low(v, 1);
    CPoint top(v->GetRect().CenterPoint().x, v->GetRect().top + 5);
    // Five ticks in, the control's top is still the empty background and no key has come up to it.
    EXPECT_EQ(low.At(top), 0xF0F0F0u) << "the top of the control is still empty";
    int ticks = 5;
    // The 100-tick cap keeps an animation that never ends from hanging the test. The check below
    // asks for far fewer ticks.
    while (v->IsAnimating() && ticks < 100) {
        v->OnControlTimer();
        ++ticks;
    }
    EXPECT_FALSE(v->IsAnimating());
    // When the animation ends, the offset returns to the full height.
    EXPECT_EQ(v->GetAnimateOffset(), height);
    EXPECT_LT(ticks, 30);

    v->SeAnimateType(1);
    EXPECT_EQ(v->GetAnimateOffset(), 0);
    v->OnControlTimer();
    // Type 1 starts at 0 and grows by the first speed, 1, on the first tick.
    EXPECT_EQ(v->GetAnimateOffset(), 1);
    while (v->IsAnimating())
        v->OnControlTimer();
    EXPECT_EQ(v->GetAnimateOffset(), height);
    OffscreenShot done(v, 1);
    // After the animation ends, key 1 is back in its place with the plain cap colour.
    EXPECT_TRUE(Near(done.At(KeyCentre(v, kOne)), kCap));
}

TEST_F(KeyboardPaintTest, MissingPicturesStillShowTheKeys) {
    // The control is 600 by 300 at (200, 100), and its images are set to paths that do not exist.
    auto* v = Add(new VekoraKeyboardCtrl(&dlg, 49, CRect(200, 100, 800, 400)));
    v->SetKeyboardImage(L"device//kb_missing.png");
    v->SetKeyBkgImage(L"img_missing.png");
    // The colour fills the control's whole rect, so any point that is not a key shows 0x333333.
    v->SetKeyboardBkgColor(0x333333, CRect(0, 0, 600, 300));
    v->AddKeyItem(L"Esc", L"Esc", 41, CRect(0, 0, 40, 40));
    v->SetKeyCheck(41, 1);
    // A picture that fails to load reports a zero size, yet the keys are still drawn below.
    EXPECT_EQ(v->GetKeyboardImageSize(), CSize());
    OffscreenShot shot(v, 1);
    // Key at (250, 140) in client coordinates: the plain green mark over the background.
    EXPECT_TRUE(IsGreenTinted(shot.At({270, 160})));
    // This point shows the background colour, not a key mark.
    EXPECT_TRUE(Near(shot.At({210, 110}), 0x333333));
}

TEST_F(KeyboardPaintTest, NoneModeShowsTheTitleOverThePicture) {
    VekoraKeyboardCtrl* v = AddKeyboard(DeviceModel::K61, 1);
    v->SetTitle(L"Coming soon");
    v->SetKeyCheck(kQ, 1);
    // New layout 1 switches the view to none mode, which drops the marks on keys.
    v->EnbableNewLayout(1);
    OffscreenShot shot(v, 1);
    shot.Save(ArtifactDir() + "none_mode.png");
    EXPECT_FALSE(IsGreenTinted(shot.At(KeyCentre(v, kQ)))) << "no key marks";
    int light = 0;
    CPoint c = v->GetRect().CenterPoint();
    // The loop counts white pixels along a 300-pixel row through the centre. More than five means
    // title text was drawn across the picture.
    for (int x = c.x - 150; x < c.x + 150; ++x)
        light += IsWhite(shot.At({x, c.y}));
    EXPECT_GT(light, 5) << "title text crosses the middle";
}

}  // namespace
}  // namespace VKUI::test
