// The device and status controls: the battery gauge, the grouped mode buttons, the switch,
// the page and push buttons, the body-colour swatches and the device carousel.
#include "KbviewFixture.h"
#include "vkui/controls/CSwitchButton.h"
#include "vkui/controls/DeviceColor.h"
#include "vkui/controls/ElectricValue.h"
#include "vkui/controls/FuncButton.h"
#include "vkui/controls/LightModeButton.h"
#include "vkui/controls/NewButton.h"
#include "vkui/controls/VekoraDevList.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI::test {
namespace {

using Codes = std::vector<unsigned>;

// ---- ElectricValue ---------------------------------------------------------------------------

struct LevelCase {
    // name becomes the test-name suffix through the lambda in the instantiation. set goes to
    // SetElectricValue, and level is the expected stored value and the number in the percentage
    // text.
    const char* name;
    int set;
    int level;
};

class ElectricValueTest : public KbTest, public ::testing::WithParamInterface<LevelCase> {};

// Every case expects the value to read back within 1..100, and the text to be that number followed
// by "%". For example, 150 reads back as 100 and "100%", and both 0 and -5 read back as 1, so the
// gauge never shows "0%".
TEST_P(ElectricValueTest, LevelIsKeptWithinOneToHundred) {
    auto* gauge = Add(new ElectricValue(&dlg, 37, CRect(10, 10, 40, 40)));
    gauge->SetElectricValue(GetParam().set);
    EXPECT_EQ(gauge->GetElectricValue(), GetParam().level);
    EXPECT_EQ(gauge->GetValueText(), std::to_wstring(GetParam().level) + L"%");
}

// Six cases cover both limits and the values just inside them; the lambda turns each name into the
// suffix, for example Values/ElectricValueTest.LevelIsKeptWithinOneToHundred/Over.
INSTANTIATE_TEST_SUITE_P(Values, ElectricValueTest,
                         ::testing::Values(LevelCase{"Zero", 0, 1}, LevelCase{"Negative", -5, 1},
                                           LevelCase{"One", 1, 1}, LevelCase{"Half", 50, 50},
                                           LevelCase{"Full", 100, 100},
                                           LevelCase{"Over", 150, 100}),
                         [](const ::testing::TestParamInfo<LevelCase>& i) {
                             return std::string(i.param.name);
                         });

// The gauge spans 100..200 on both axes, so (150, 103) lies on the middle column 3 pixels below
// the top. At 94 that pixel must be white, and GetLevelLine must report 6; at 95 it must be
// liquid-coloured.
TEST_F(KbTest, ElectricValueDrawsTheEmptyPartOnlyBelowNinetyFive) {
    auto* gauge = Add(new ElectricValue(&dlg, 37, CRect(100, 100, 200, 200)));
    gauge->SetFont(L"sans", 10, 0);
    auto topPixel = [&] { return Pixel(150, 103); };  // inside the disc, near its top
    gauge->SetElectricValue(94);
    EXPECT_EQ(gauge->GetLevelLine(), 6);
    EXPECT_EQ(topPixel(), 0xFFFFFFu) << "above the liquid";
    gauge->SetElectricValue(95);
    std::uint32_t full = topPixel();
    // Green more than 40 above red is the test's sign of the liquid; the exact shade is not fixed.
    EXPECT_TRUE(Green(full) > Red(full) + 40) << std::hex << full << ": no white wave";
    gauge->SetElectricValue(30);
    // At 30 the liquid reaches (150, 190) near the bottom but not (150, 120) near the top, which
    // stays white.
    std::uint32_t below = Pixel(150, 190);
    EXPECT_TRUE(Green(below) > Red(below) + 40) << "liquid below the line";
    EXPECT_EQ(Pixel(150, 120), 0xFFFFFFu);
}

TEST_F(KbTest, ElectricValueRepaintsEverySeventeenthTick) {
    auto* gauge = Add(new ElectricValue(&dlg, 37, CRect(10, 10, 40, 40)));
    gauge->SetElectricValue(50);
    // Pumps the paints caused by Add and SetElectricValue so that the baseline count reflects only
    // the timer.
    platform->Pump();
    std::uint64_t paints = platform->PaintCount(hwnd);
    // The first 16 ticks return 0 and cause no paint, and the 17th returns 1 and causes exactly
    // one.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(gauge->OnControlTimer(), 0);
    platform->Pump();
    EXPECT_EQ(platform->PaintCount(hwnd), paints);
    EXPECT_EQ(gauge->OnControlTimer(), 1);
    platform->Pump();
    EXPECT_EQ(platform->PaintCount(hwnd), paints + 1);
}

// ---- LightModeButton -------------------------------------------------------------------------

TEST_F(KbTest, CheckingALightModeButtonUnchecksOnlyItsGroup) {
    LightModeButton* a[3];
    for (int i = 0; i < 3; ++i) {
        // Buttons repeat every 110 pixels, so a[2] covers (230, 10, 330, 40), and all three share
        // the group "effects".
        a[i] = Add(
            new LightModeButton(&dlg, 60 + i, CRect(10 + 110 * i, 10, 110 + 110 * i, 40), L"Mode"));
        a[i]->SetGroupName(L"effects");
    }
    auto* other = Add(new LightModeButton(&dlg, 70, CRect(10, 60, 110, 90), L"Other"));
    other->SetGroupName(L"pages");
    // Checked in a different group before any click, so the test can show that clicks in "effects"
    // leave it alone.
    other->SetCheck(1);

    CPoint first = a[0]->GetRect().CenterPoint(), second = a[1]->GetRect().CenterPoint();
    // Hover reads 1 and pressed reads 2. After the release the button is checked, and with the
    // pointer still over it the state reads 5.
    Move(first);
    EXPECT_EQ(a[0]->GetState(), 1);
    Down(first);
    EXPECT_EQ(a[0]->GetState(), 2);
    Up(first);
    EXPECT_EQ(a[0]->GetCheck(), 1);
    EXPECT_EQ(a[0]->GetState(), 5);
    // Clicking a[1] moves the pointer off a[0], so a[0] loses both its check and its hover state,
    // going to state 0.
    Click(second);
    EXPECT_EQ(a[1]->GetCheck(), 1);
    EXPECT_EQ(a[0]->GetCheck(), 0);
    EXPECT_EQ(a[0]->GetState(), 0);
    EXPECT_EQ(other->GetCheck(), 1) << "another group is left alone";
    // Each click gives exactly one notification, code 2; unlike the push buttons, the press sends
    // no code 1.
    EXPECT_EQ(CodesOf(Notes(60)), Codes{2});
    EXPECT_EQ(CodesOf(Notes(61)), Codes{2});

    // SetCheck returns 1 and still unchecks the rest of the group. With the pointer elsewhere, the
    // checked state reads 4.
    EXPECT_EQ(a[2]->SetCheck(1), 1);
    EXPECT_EQ(a[1]->GetCheck(), 0);
    EXPECT_EQ(a[2]->GetState(), 4);
    EXPECT_TRUE(Notes(62).empty()) << "SetCheck does not notify";
    // After this, both a[1] and a[2] are checked in the same group.
    a[1]->SetControlCheck(1);
    EXPECT_EQ(a[2]->GetCheck(), 1) << "SetControlCheck leaves the group alone";

    a[0]->SetEnabled(0);
    EXPECT_EQ(a[0]->SetCheck(1), 0) << "ignored while disabled";
}

TEST_F(KbTest, LightModeButtonPressReleasedOutsideChecksNothing) {
    // Press inside, then release at (300, 300): there is no check, no lasting state and no
    // notification. The Up helper pumps the move and the release together.
    auto* b = Add(new LightModeButton(&dlg, 60, CRect(10, 10, 110, 40), L"Mode"));
    Down(b->GetRect().CenterPoint());
    platform->MouseMove(hwnd, {300, 300});
    Up({300, 300});
    EXPECT_EQ(b->GetCheck(), 0);
    EXPECT_EQ(b->GetState(), 0);
    EXPECT_TRUE(Notes(60).empty());
}

// ---- CSwitchButton -----------------------------------------------------------------------------

TEST_F(KbTest, SwitchTogglesOnAClickOnly) {
    // A 40 x 30 switch. The press alone raises hover to 1; releasing outside drops it to 0 without
    // toggling.
    auto* sw = Add(new CSwitchButton(&dlg, 69, CRect(100, 100, 140, 130)));
    CPoint in = sw->GetRect().CenterPoint();
    Down(in);
    EXPECT_EQ(sw->GetHover(), 1);
    platform->MouseMove(hwnd, {300, 300});
    Up({300, 300});
    EXPECT_EQ(sw->GetCheck(), 0);
    EXPECT_EQ(sw->GetHover(), 0);
    EXPECT_TRUE(Notes(69).empty()) << "press inside, release outside: nothing";

    Click(in);
    EXPECT_EQ(sw->GetCheck(), 1);
    Click(in);
    EXPECT_EQ(sw->GetCheck(), 0);
    // Each click sends code 2 with wParam 0 and the new check state as lParam: on (1), then off
    // (0).
    EXPECT_EQ(Notes(69), (std::vector<Note>{{2, 0, 1}, {2, 0, 0}}));

    // SetCheck returns 1, leaves hover at 0 and sends nothing, so the count stays at two.
    EXPECT_EQ(sw->SetCheck(1), 1);
    EXPECT_EQ(sw->GetHover(), 0);
    EXPECT_EQ(Notes(69).size(), 2u) << "SetCheck does not notify";
    // No Tab comes before this; the switch has the focus only from the clicks above.
    Key(VK_SPACE);
    EXPECT_EQ(sw->GetCheck(), 0) << "Space toggles the focused switch";
    EXPECT_EQ(Notes(69).back(), (Note{2, 0, 0}));
}

TEST_F(KbTest, SwitchDrawsItsPictureOrAStandIn) {
    auto* sw = Add(new CSwitchButton(&dlg, 69, CRect(100, 100, 140, 130)));
    // Neither file exists yet; SetImage still returns 1, and the two states still draw differently
    // at (105, 115).
    EXPECT_EQ(sw->SetImage(L"img_button_off.png", L"img_button_on.png", 1), 1);
    std::uint32_t off = Pixel(105, 115);
    sw->SetCheck(1);
    std::uint32_t on = Pixel(105, 115);
    EXPECT_NE(off, on) << "the stand-in shows the state";
    WritePng("img_button_off.png", 40, 20, 0xFFFF0000);
    WritePng("img_button_on.png", 40, 20, 0xFF0000FF);
    auto* real = Add(new CSwitchButton(&dlg, 73, CRect(200, 100, 240, 130)));
    real->SetImage(L"img_button_off.png", L"img_button_on.png", 1);
    // The rect is 30 high and the picture 20, so centring leaves 5 rows above it: the picture
    // covers rows 105..124, and row 103 is background.
    EXPECT_EQ(Pixel(220, 115), 0xFF0000u);
    EXPECT_EQ(Pixel(220, 103), 0xFFFFFFu) << "20 pixels high, vertically centred";
    real->SetCheck(1);
    EXPECT_EQ(Pixel(220, 115), 0x0000FFu);
}

// ---- FuncButton and NewButton ------------------------------------------------------------------

struct ButtonCase {
    // func picks FuncButton (id 50) or NewButton (id 59). pressFirst chooses a real press and
    // move, or a bare release. releaseAt is added to the button's top-left, and codes are the
    // expected notification codes in order.
    const char* name;
    bool func;
    bool pressFirst;
    CPoint releaseAt;  // relative to the button
    Codes codes;
};

class PushButtonTest : public KbTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PushButtonTest, PressAndReleaseNotify) {
    const ButtonCase& c = GetParam();
    // 154 x 40 at (100, 100): releaseAt {10, 10} lands at (110, 110), inside, and {500, 10} lands
    // at (600, 110), outside.
    CRect r(100, 100, 254, 140);
    MControl* b = c.func ? static_cast<MControl*>(Add(new FuncButton(&dlg, 50, r, L"Key Set")))
                         : Add(new NewButton(&dlg, 59, r, L"Create Macro"));
    if (c.pressFirst) {
        Down(r.CenterPoint());
        platform->MouseMove(hwnd, {r.left + c.releaseAt.x, r.top + c.releaseAt.y});
        Up({r.left + c.releaseAt.x, r.top + c.releaseAt.y});
    } else {
        // Calls the handler directly, so the button has seen no press before this release.
        b->OnControlLButtonUp(0, {r.left + c.releaseAt.x, r.top + c.releaseAt.y});
    }
    // The id comes from the control itself, so one check serves both classes.
    EXPECT_EQ(CodesOf(Notes(b->GetControlID())), c.codes);
}

// A click gives press 1 then release 2, and a release outside gives only 1. A release with no
// press still gives 2 on FuncButton but nothing on NewButton.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PushButtonTest,
    ::testing::Values(ButtonCase{"FuncClick", true, true, {10, 10}, {1, 2}},
                      ButtonCase{"FuncReleaseOutside", true, true, {500, 10}, {1}},
                      ButtonCase{"FuncReleaseWithoutPress", true, false, {10, 10}, {2}},
                      ButtonCase{"NewClick", false, true, {10, 10}, {1, 2}},
                      ButtonCase{"NewReleaseOutside", false, true, {500, 10}, {1}},
                      ButtonCase{"NewReleaseWithoutPress", false, false, {10, 10}, {}}),
    [](const ::testing::TestParamInfo<ButtonCase>& i) { return std::string(i.param.name); });

// Both buttons are pressed and the pointer moves 10 pixels within each. During the move FuncButton
// reads 1 and NewButton keeps 2. After the release NewButton reads 1, since the pointer is still
// over it.
TEST_F(KbTest, NewButtonKeepsItsPressedLookWhileMovingAndFuncButtonDoesNot) {
    auto* func = Add(new FuncButton(&dlg, 50, CRect(100, 100, 254, 140), L"Key Set"));
    auto* push = Add(new NewButton(&dlg, 59, CRect(100, 200, 254, 240), L"Create"));
    Down({120, 120});
    platform->MouseMove(hwnd, {130, 121});
    platform->Pump();
    EXPECT_EQ(func->GetState(), 1);
    Up({130, 121});
    Down({120, 220});
    platform->MouseMove(hwnd, {130, 221});
    platform->Pump();
    EXPECT_EQ(push->GetState(), 2);
    Up({130, 221});
    EXPECT_EQ(push->GetState(), 1);
}

TEST_F(KbTest, ButtonDefaultsAndCheckedPageTab) {
    auto* func = Add(new FuncButton(&dlg, 50, CRect(100, 100, 254, 140), L"Key Set"));
    auto* push = Add(new NewButton(&dlg, 59, CRect(100, 200, 254, 240), L"Create"));
    // Default colours by index, as the control reports them before any setter is called;
    // FuncButton also defaults to 8 frames.
    EXPECT_EQ(func->GetTextButtonColor(0), 0xFF646464u);
    EXPECT_EQ(func->GetTextButtonColor(1), 0xFF1E1E1Eu);
    EXPECT_EQ(push->GetTextButtonColor(1), 0xFFFFFFFFu);
    EXPECT_EQ(push->GetTextButtonColor(3), 0xFF323232u);
    EXPECT_EQ(func->GetFrameSize(), 8);
    // A four-frame strip: normal red, hover green, pressed blue, disabled grey.
    auto dc = DC::CreateImage(160, 40, 0, 0);
    const ARGB frames[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080};
    for (int i = 0; i < 4; ++i)
        MRender::DrawColor(dc.get(), CRect(i * 40, 0, i * 40 + 40, 40), frames[i]);
    // Saved straight into skinDir, because WritePng only makes single-colour pictures.
    ASSERT_TRUE(MRender::SaveDCToFile(dc.get(), skinDir + "img_func_keyset.png"));
    // With 4 frames, each frame of the 160-pixel strip is 40 pixels wide. (102, 102) lies just
    // inside the button's top-left corner, so it shows the frame currently in use.
    ASSERT_EQ(func->SetImage(L"img_func_keyset.png", 4), 1);
    EXPECT_EQ(Pixel(102, 102), 0xFF0000u);
    func->SetCheck(1);
    EXPECT_EQ(Pixel(102, 102), 0x0000FFu) << "a checked tab is drawn pressed";
    func->SetEnabled(0);
    EXPECT_EQ(Pixel(102, 102), 0x808080u);
}

// ---- DeviceColor -------------------------------------------------------------------------------

TEST_F(KbTest, DeviceColorLaysOutVisibleSwatchesAndPicksOne) {
    // Four single-colour 20 x 20 swatch pictures, written before the control loads them.
    const ARGB colours[4] = {0xFFFFFFFF, 0xFF2A2A2A, 0xFF3060D0, 0xFF8040C0};
    const char* names[4] = {"kb_color_white.png", "kb_color_black.png", "kb_color_blue.png",
                            "kb_color_purple.png"};
    for (int i = 0; i < 4; ++i)
        WritePng(names[i], 20, 20, colours[i]);
    auto* swatches = Add(new DeviceColor(&dlg, 48, CRect(230, 120, 350, 150)));
    // The item codes 1, 2, 3 and 5 are not the indices; AddItem returns indices 0..3 in the order
    // of adding.
    int codes[4] = {1, 2, 3, 5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(swatches->AddItem(codes[i], FromUtf8(names[i]).c_str()), i);
    swatches->SetItemVisible(2, 0);
    // Visible cells are 30 x 30 from the left edge: index 0 at 230..260, index 1 at 260..290. With
    // index 2 hidden, index 3 moves up to 290..320, and index 2 gets an empty rect.
    EXPECT_EQ(swatches->GetItemRect(0), CRect(230, 120, 260, 150));
    EXPECT_EQ(swatches->GetItemRect(2), CRect());
    EXPECT_EQ(swatches->GetItemRect(3), CRect(290, 120, 320, 150)) << "hidden items take no cell";

    // Natural size at (x + 5, 5); current or hovered: 26 x 26 at (x + 3, 3).
    EXPECT_EQ(Pixel(290 + 4, 124), 0xFFFFFFu);
    // Natural size puts the purple swatch at 295..314 by 125..144, so (294, 124) is background and
    // (295, 125) is its first pixel.
    EXPECT_EQ(Pixel(290 + 5, 125), 0x8040C0u);
    // (300, 135) lies in cell 3, so the click makes index 3 current and sends one code 2.
    Click({300, 135});
    EXPECT_EQ(swatches->GetCurrentItem(), 3);
    EXPECT_EQ(CodesOf(Notes(48)), Codes{2});
    // Enlarged to 26 x 26 at (293, 123), the swatch spans 293..318 by 123..148.
    EXPECT_EQ(Pixel(290 + 3, 123), 0x8040C0u);
    Move({500, 400});
    // (318, 148) is the last pixel of the enlarged square; the pointer has moved away, so only
    // being current keeps it large.
    EXPECT_EQ(Pixel(290 + 28, 123 + 25), 0x8040C0u) << "the current swatch stays large";
    // (263, 123) falls inside an enlarged cell-1 swatch but outside its natural 265..284, so white
    // means cell 1 is drawn small.
    EXPECT_EQ(Pixel(260 + 3, 123), 0xFFFFFFu) << "the black swatch is small again";

    // From index 3, Left lands on index 1 because the hidden index 2 is passed over; it sends one
    // more code 2.
    Key(VK_LEFT);
    EXPECT_EQ(swatches->GetCurrentItem(), 1) << "Left skips the hidden swatch";
    EXPECT_EQ(CodesOf(Notes(48)), (Codes{2, 2}));
}

// ---- VekoraDevList -----------------------------------------------------------------------------

class DevListTest : public KbTest {
protected:
    void SetUp() override {
        KbTest::SetUp();
        // Creates the device folder, so that WritePng can put files in it.
        ASSERT_EQ(0, std::system(("mkdir -p '" + skinDir + "device'").c_str()));
        const ARGB colours[3] = {0xFFD04040, 0xFF40D040, 0xFF4040D0};
        for (int i = 0; i < 3; ++i)
            WritePng("device/tab_" + std::to_string(i) + ".png", 120, 60, colours[i]);
        // 160 x 390 at (5, 50); all pixel checks below add that origin.
        list = Add(new VekoraDevList(&dlg, 42, CRect(5, 50, 165, 440)));
        const wchar_t* names[3] = {L"Vekora 61K", L"Vekora 87K", L"Vekora 68K"};
        // Each device gets tag i and data 100 + i, and AddDeviceItem returns its index, 0..2.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                list->AddDeviceItem(
                    names[i], i, (L"device//tab_" + std::to_wstring(i) + L".png").c_str(), 100 + i),
                i);
        platform->Pump();
    }
    // Ticks until the move ends; the number of ticks.
    int Finish() {
        // The 200-tick cap turns an animation that never ends into a failed expectation instead of
        // a hang.
        int ticks = 0;
        while (list->IsAnimating() && ticks < 200) {
            list->OnControlTimer();
            ++ticks;
        }
        platform->Pump();
        return ticks;
    }
    CPoint Row(int row) const {
        // x 85 is the list's middle column (5 + 80). y[row + 1] maps row -1, 0 and 1 to 60, 200
        // and 340 below the list's top.
        int y[3] = {60, 200, 340};  // inside the previous, current and next rows
        return {85, list->GetRect().top + y[row + 1]};
    }
    VekoraDevList* list = nullptr;
};

TEST_F(DevListTest, ShowsThePreviousCurrentAndNextDevices) {
    EXPECT_EQ(list->GetItemName(1), L"Vekora 87K");
    EXPECT_EQ(list->GetItemTag(2), 2);
    EXPECT_EQ(list->GetItemData(2), 102);
    // Current: full size at (20, 170); previous (wrapping to the last): 110 x 55 at (25, 30).
    EXPECT_EQ(Pixel(5 + 20, 50 + 170), 0xD04040u);
    EXPECT_EQ(Pixel(5 + 20 + 119, 50 + 229), 0xD04040u);
    EXPECT_EQ(Pixel(5 + 25, 50 + 30), 0x4040D0u);
    // One pixel left of the previous picture's 110 x 55 area is background.
    EXPECT_EQ(Pixel(5 + 24, 50 + 30), 0xFFFFFFu);
    EXPECT_EQ(Pixel(5 + 25, 50 + 310), 0x40D040u);
    ASSERT_NE(list->GetControl(VekoraDevList::kUpButton), nullptr);
    // Both arrows are 19 x 13 at x 75; the up arrow is at y 170 and the down arrow at y 310.
    EXPECT_EQ(list->GetControl(VekoraDevList::kUpButton)->GetRect(),
              CRect(5 + 70, 50 + 120, 5 + 89, 50 + 133));
    EXPECT_EQ(list->GetControl(VekoraDevList::kDownButton)->GetRect(),
              CRect(5 + 70, 50 + 260, 5 + 89, 50 + 273));
}

TEST_F(DevListTest, ClickingTheCurrentDeviceStartsNothing) {
    // Row(0) is the current device, so clicking it starts no move and sends no notification.
    Click(Row(0));
    EXPECT_FALSE(list->IsAnimating());
    EXPECT_TRUE(Notes(42).empty());
}

TEST_F(DevListTest, ClickingTheNextDeviceSlidesAndNotifiesOnceAtTheEnd) {
    Move(Row(1));
    // Hovering the next row reports index 1.
    EXPECT_EQ(list->GetHoverItem(), 1);
    Click(Row(1));
    ASSERT_TRUE(list->IsAnimating());
    // Clicking the next row starts a kToNext move toward index 1.
    EXPECT_EQ(list->GetMoveType(), VekoraDevList::kToNext);
    EXPECT_EQ(list->GetTargetIndex(), 1);
    list->OnControlTimer();
    list->OnControlTimer();
    EXPECT_EQ(list->GetAnimateOffset(), -3) << "speeds 1, 2, ...";
    // The single code 2, with lParam 1, arrives only when the slide ends; afterwards the current
    // area shows green.
    EXPECT_TRUE(Notes(42).empty()) << "nothing before the end";
    int ticks = Finish();
    EXPECT_LT(ticks, 30);
    EXPECT_EQ(list->GetCurrentIndex(), 1);
    EXPECT_EQ(Notes(42), (std::vector<Note>{{2, 0, 1}}));
    EXPECT_EQ(Pixel(5 + 20, 50 + 170), 0x40D040u);
}

struct WrapCase {
    // start is the index made current before the click, button is the arrow's id, and target and
    // direction are the expected GetTargetIndex and GetMoveType.
    const char* name;
    int start;
    unsigned button;
    int target;
    int direction;
};

class DevListWrapTest : public DevListTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(DevListWrapTest, ArrowsWrapAroundTheEnds) {
    const WrapCase& c = GetParam();
    list->SetCurrentIndex(c.start);
    // The click goes to the arrow's centre on screen, not through a call on the list.
    Click(list->GetControl(c.button)->GetRect().CenterPoint());
    EXPECT_EQ(list->GetTargetIndex(), c.target);
    EXPECT_EQ(list->GetMoveType(), c.direction);
    Finish();
    EXPECT_EQ(list->GetCurrentIndex(), c.target);
    // The button's own notifications reach the dialog too, then the move's end.
    EXPECT_EQ(CodesOf(Notes(c.button)), (Codes{1, 2}));
    EXPECT_EQ(Notes(42), (std::vector<Note>{{2, 0, c.target}}));
}

// Up moves toward the next index and Down toward the previous one, wrapping at both ends. Down on
// 0 goes to 2, Up on 2 goes to 0, and Up on 0 goes to 1.
INSTANTIATE_TEST_SUITE_P(
    Ends, DevListWrapTest,
    ::testing::Values(
        WrapCase{"DownOnFirst", 0, VekoraDevList::kDownButton, 2, VekoraDevList::kToPrevious},
        WrapCase{"UpOnLast", 2, VekoraDevList::kUpButton, 0, VekoraDevList::kToNext},
        WrapCase{"UpOnFirst", 0, VekoraDevList::kUpButton, 1, VekoraDevList::kToNext}),
    [](const ::testing::TestParamInfo<WrapCase>& i) { return std::string(i.param.name); });

TEST_F(DevListTest, FactoryNamesCreateTheControls) {
    for (const wchar_t* name :
         {L"VekoraDevList", L"DeviceColor", L"ElectricValue", L"LightModeButton", L"NewButton",
          L"FuncButton", L"CSwitchButton", L"VekoraKeyboardCtrl"}) {
        // Each factory name must produce a control whose class name is that same name; each one is
        // removed again before the next name.
        MControl* c = pm().CreateControl(&dlg, name, 900, CRect(0, 0, 10, 10), L"t", 1, 1);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_STREQ(c->GetClassNameW(), name);
        pm().RemoveControl(c);
    }
    // With the inPanel flag set, creating a LightModeButton returns nullptr.
    EXPECT_EQ(
        ControlFactory::Create(L"LightModeButton", {&dlg, 1, CRect(), L"", 1, 1, /*inPanel=*/true}),
        nullptr);
}

}  // namespace
}  // namespace VKUI::test
