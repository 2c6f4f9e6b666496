// The colour pickers: the HSL conversions, the wheel picking from its own picture, the
// lightness and saturation bars, the hue/lightness field and the picture picker.
#include <cmath>

#include "KbviewFixture.h"
#include "vkui/controls/CColorButton.h"
#include "vkui/controls/CColorPalette.h"
#include "vkui/controls/CColorSelect.h"
#include "vkui/controls/CirclePalette.h"
#include "vkui/controls/HslColor.h"
#include "vkui/controls/MPalette.h"
#include "vkui/controls/MPaletteBar.h"
#include "vkui/controls/MPaletteBar2.h"
#include "vkui/controls/PicturePalette.h"
#include "vkui/controls/ScaledSurface.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI::test {
namespace {

// ---- HSL -----------------------------------------------------------------------------------

struct HslCase {
    const char* name;
    // Picker scale: hue in degrees from 0 to 360, and saturation and lightness from 0 to 200, as
    // White's lightness of 200 shows.
    int hue, saturation, lightness;
    COLORREF colour;
};

class HslTest : public ::testing::TestWithParam<HslCase> {};

TEST_P(HslTest, PickerScaleConvertsBothWays) {
    const HslCase& c = GetParam();
    EXPECT_EQ(HslToRgb(c.hue, c.saturation, c.lightness), c.colour);
    int h, s, l;
    // ColourToPickerHsl writes its results through the three references. For these pure colours
    // the round trip must be exact.
    ColourToPickerHsl(c.colour, h, s, l);
    EXPECT_EQ(h, c.hue);
    EXPECT_EQ(s, c.saturation);
    EXPECT_EQ(l, c.lightness);
}

// COLORREF keeps red in its low byte, so Red is 0x0000FF and Blue is 0xFF0000.
INSTANTIATE_TEST_SUITE_P(Colours, HslTest,
                         ::testing::Values(HslCase{"White", 0, 0, 200, 0xFFFFFF},
                                           HslCase{"Black", 0, 0, 0, 0x000000},
                                           HslCase{"Red", 0, 200, 100, 0x0000FF},
                                           HslCase{"Green", 120, 200, 100, 0x00FF00},
                                           HslCase{"Blue", 240, 200, 100, 0xFF0000}),
                         [](const ::testing::TestParamInfo<HslCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(HslFormula, ChannelsAreTruncatedAndHueWraps) {
    // Lightness 0.25 at full saturation: v2 = 0.5, v1 = 0; 255 * 0.5 = 127.5 -> 127.
    EXPECT_EQ(HslToRgb(60, 200, 50), RGB(127, 127, 0));
    // This overload takes fractions of 1. Hue 60 of 360 is 1/6, saturation 200 of 200 is 1.0 and
    // lightness 50 of 200 is 0.25, so both calls must give the same colour.
    EXPECT_EQ(HslToRgb(1.0 / 6.0, 1.0, 0.25), RGB(127, 127, 0));
    // Hue 300: the blue term lands on (2/3 - h) * 6 just under 1, truncated to 254.
    EXPECT_EQ(HslToRgb(300, 200, 100), RGB(255, 0, 254));
    // Grey: lightness * 255 in every channel, truncated.
    EXPECT_EQ(HslToRgb(0.7, 0.0, 0.5), RGB(127, 127, 127));
    // A hue just below 1 wraps its blue term (H - 1/3) into range.
    Hsl pinkish = RgbToHsl(RGB(255, 0, 10));
    EXPECT_GT(pinkish.h, 0.99);
    EXPECT_LT(pinkish.h, 1.0);
    // For RGB(200, 100, 50), max 200 and min 50 give l = 250 / 2 / 255 = 125 / 255. Since l is
    // below one half, s = 150 / 250 = 0.6. Red is the maximum, so h = (100 - 50) / 150 * 60 = 20
    // degrees.
    Hsl orange = RgbToHsl(RGB(200, 100, 50));
    EXPECT_NEAR(orange.h * 360, 20, 0.01);
    EXPECT_NEAR(orange.s, 0.6, 0.001);
    EXPECT_NEAR(orange.l, 125.0 / 255, 0.001);
}

TEST(HslFormula, RoundTripsStayWithinOneStep) {
    // Steps of 15 visit 0, 15, ..., 255, which is eighteen values per channel. Each channel of
    // every colour must come back within 1 of where it started.
    for (unsigned r = 0; r < 256; r += 15)
        for (unsigned g = 0; g < 256; g += 15)
            for (unsigned b = 0; b < 256; b += 15) {
                Hsl v = RgbToHsl(RGB(r, g, b));
                COLORREF back = HslToRgb(v.h, v.s, v.l);
                EXPECT_LE(std::abs(static_cast<int>(GetRValue(back)) - static_cast<int>(r)), 1);
                EXPECT_LE(std::abs(static_cast<int>(GetGValue(back)) - static_cast<int>(g)), 1);
                EXPECT_LE(std::abs(static_cast<int>(GetBValue(back)) - static_cast<int>(b)), 1);
            }
}

TEST(PictureSampling, LogicalPointsReadTheRightPixelsOfAHiDpiPicture) {
    // A 2 x 2 logical picture held at twice the resolution: logical (1, 0) is red.
    auto dc = CreateScaledDC(2, 2, 0, 0, 2.0);
    // DrawColor takes ARGB, so 0xFFFF0000 is opaque red.
    MRender::DrawColor(dc.get(), CRect(1, 0, 2, 1), 0xFFFF0000);
    cairo_surface_t* s = dc->Target();
    EXPECT_EQ(ReadLogicalPixel(s, 1, 0), 0xFFFF0000u);
    // Logical (0, 1) was never painted, so it reads as 0.
    EXPECT_EQ(ReadLogicalPixel(s, 0, 1), 0u);
    EXPECT_EQ(ReadSurfacePixel(s, 1, 0), 0u) << "device pixel (1, 0) is logical (0, 0)";
}

// ---- CirclePalette -------------------------------------------------------------------------

class WheelTest : public KbTest {
protected:
    // A 162 x 162 wheel picture: a disc, red in its left half and blue in its right half.
    void WriteWheel() {
        // The two halves are drawn at 0xFFFF0000 (red) and 0xFF0000FF (blue), with column 81 the
        // first blue column.
        auto dc = DC::CreateImage(162, 162, 0, 0);
        MRender::DrawColor(dc.get(), CRect(0, 0, 81, 162), 0xFFFF0000);
        MRender::DrawColor(dc.get(), CRect(81, 0, 162, 162), 0xFF0000FF);
        // The file must be in skinDir before AddWheel calls SetImage with its name.
        ASSERT_TRUE(MRender::SaveDCToFile(dc.get(), skinDir + "img_circlepalette.png"));
    }
    // The default rect is 162 x 162, the picture's own size, with its centre at (181, 181).
    CirclePalette* AddWheel(CRect rect = CRect(100, 100, 262, 262)) {
        auto* w = Add(new CirclePalette(&dlg, 31, rect));
        w->SetImage(L"img_circlepalette.png", 1);
        return w;
    }
};

TEST_F(WheelTest, PressPicksFromTheWheelsOwnPicture) {
    WriteWheel();
    CirclePalette* w = AddWheel();
    // Before any pick the colour is 0x0000FF, which is red in COLORREF order, and the thumb is 10
    // x 10.
    EXPECT_EQ(w->GetSelectColor(), 0x0000FFu) << "red by default";
    EXPECT_EQ(w->GetThumbRect(), CRect(220, 130, 230, 140));
    // The thumb is centred on the press: (241, 181) gives the rect 236-246 by 176-186. x = 241 is
    // picture column 141, in the blue half.
    Click({221 + 20, 181});  // right half
    EXPECT_EQ(w->GetSelectColor(), RGB(0, 0, 255));
    EXPECT_EQ(w->GetThumbRect(), CRect(236, 176, 246, 186));
    Click({140, 181});  // left half
    EXPECT_EQ(w->GetSelectColor(), RGB(255, 0, 0));
    // Each pick sends code 27, with the COLORREF carried in the note's key.
    EXPECT_EQ(Notes(31), (std::vector<Note>{{27, 0, static_cast<long>(RGB(0, 0, 255))},
                                            {27, 0, static_cast<long>(RGB(255, 0, 0))}}));
}

TEST_F(WheelTest, PicksFromThePictureNotFromTheScreen) {
    WriteWheel();
    // At 81 pixels the wheel shows the 162-pixel picture at half size. So x = 170, 70 pixels in,
    // is picture column 140, which is blue.
    CirclePalette* w = AddWheel(CRect(100, 100, 181, 181));  // half size
    // A green layer over the wheel that lets the mouse through: the screen shows green.
    auto* cover = Add(new Probe(&dlg, 90, CRect(100, 100, 181, 181), 0xFF00FF00));
    cover->SetRresponse(0);
    Click({170, 140});
    // The screen pixel is the probe's green, yet the pick is blue, read from the picture.
    EXPECT_EQ(Pixel(165, 150), 0x00FF00u);
    EXPECT_EQ(w->GetSelectColor(), RGB(0, 0, 255));
}

struct DistanceCase {
    const char* name;
    CPoint offset;  // from the centre
    bool moves;
};

class WheelDistanceTest : public WheelTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(WheelDistanceTest, OnlyPointsWithinSeventySixPixelsMoveTheThumb) {
    WriteWheel();
    CirclePalette* w = AddWheel();
    // RGB(10, 20, 30) is in neither half of the picture, so a click that does not move the thumb
    // must leave this colour in place.
    w->SetSelectColor(RGB(10, 20, 30));
    CRect before = w->GetThumbRect();
    CPoint c = w->GetRect().CenterPoint();
    Click({c.x + GetParam().offset.x, c.y + GetParam().offset.y});
    // All offsets point right of the centre, so any move that does happen lands on blue.
    EXPECT_EQ(w->GetThumbRect() != before, GetParam().moves);
    COLORREF expected = GetParam().moves ? RGB(0, 0, 255) : RGB(10, 20, 30);
    // The press always reports (the previous colour when nothing moved); a release far from
    // the thumb reports again.
    ASSERT_FALSE(Notes(31).empty());
    for (const Note& n : Notes(31))
        EXPECT_EQ(n, (Note{27, 0, static_cast<long>(expected)}));
    EXPECT_EQ(Notes(31).size(), GetParam().moves ? 1u : 2u);
}

// The limit is checked against the truncated distance: 76 passes, 77 fails, and (78, 78) is about
// 110 away.
INSTANTIATE_TEST_SUITE_P(Points, WheelDistanceTest,
                         ::testing::Values(DistanceCase{"Inside", {40, 0}, true},
                                           DistanceCase{"AtSeventySix", {76, 0}, true},
                                           // 54^2 + 54^2 = 5832: 76.36 truncates to 76.
                                           DistanceCase{"DiagonalTruncated", {54, 54}, true},
                                           DistanceCase{"AtSeventySeven", {77, 0}, false},
                                           DistanceCase{"Corner", {78, 78}, false}),
                         [](const ::testing::TestParamInfo<DistanceCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(WheelTest, DragMovesInStepsAndTheReleaseReportsTheFinalColour) {
    WriteWheel();
    CirclePalette* w = AddWheel();
    CPoint c = w->GetRect().CenterPoint();
    // The press is 20 pixels left of the centre, in the red half, and press state 2 means a drag
    // has started.
    Down({c.x - 20, c.y});
    ASSERT_EQ(w->GetPressState(), 2);
    // (4, 3) from the press is a distance of exactly 5.
    platform->MouseMove(hwnd, {c.x - 16, c.y + 3});
    platform->Pump();
    EXPECT_EQ(w->GetLastThumbPoint(), CPoint(c.x - 20, c.y)) << "moves of 5 pixels are ignored";
    platform->MouseMove(hwnd, {c.x + 20, c.y});
    platform->Pump();
    // The colour follows the drag into the blue half at once, but the notes still hold only the
    // press until the release.
    EXPECT_EQ(w->GetSelectColor(), RGB(0, 0, 255));
    EXPECT_EQ(Notes(31).size(), 1u) << "no notification while dragging";
    Up({c.x + 22, c.y});
    EXPECT_EQ(Notes(31), (std::vector<Note>{{27, 0, static_cast<long>(RGB(255, 0, 0))},
                                            {27, 0, static_cast<long>(RGB(0, 0, 255))}}));
    EXPECT_EQ(w->GetLastThumbPoint(), CPoint(c.x + 22, c.y)) << "the thumb ends at the release";
}

TEST_F(WheelTest, DraggingPastTheRimFollowsTheRim) {
    WriteWheel();
    CirclePalette* w = AddWheel();
    CPoint c = w->GetRect().CenterPoint();
    Down({c.x + 30, c.y});
    platform->MouseMove(hwnd, {c.x + 150, c.y});
    platform->Pump();
    // A drag 150 pixels out is pulled back along the same line to the 76-pixel limit.
    EXPECT_EQ(w->GetLastThumbPoint(), CPoint(c.x + 76, c.y));
    Up({c.x + 150, c.y});
}

TEST_F(WheelTest, WithoutAPictureTheWheelDrawsAndPicksItsOwnHues) {
    auto* w = Add(new CirclePalette(&dlg, 31, CRect(100, 100, 262, 262)));
    // SetImage returns 0 when the file cannot be loaded. The wheel then draws its own hues around
    // the centre and picks from them.
    EXPECT_EQ(w->SetImage(L"img_missing.png", 1), 0);
    CPoint c = w->GetRect().CenterPoint();
    Click({c.x + 70, c.y});  // hue 0 at the rim: red
    COLORREF red = w->GetSelectColor();
    EXPECT_GT(GetRValue(red), 200u);
    EXPECT_LT(GetGValue(red), 40u);
    Click({c.x - 70, c.y});  // hue 180: cyan
    COLORREF cyan = w->GetSelectColor();
    EXPECT_LT(GetRValue(cyan), 40u);
    EXPECT_GT(GetGValue(cyan), 200u);
    Click({c.x, c.y});  // the centre is grey
    COLORREF grey = w->GetSelectColor();
    EXPECT_NEAR(GetRValue(grey), GetBValue(grey), 6);
}

TEST_F(WheelTest, ArrowKeysMoveAFocusedThumb) {
    WriteWheel();
    CirclePalette* w = AddWheel();
    CPoint c = w->GetRect().CenterPoint();
    // x = 180 is picture column 80, the last red column, so the thumb starts red. The notes from
    // this click are then cleared.
    Click({c.x - 1, c.y});
    dlg.notifications.clear();
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    // Each key moves the thumb 2 pixels: 180 -> 182 -> 184, which is c.x + 3. The first step
    // crosses into blue column 82, and the second stays blue.
    EXPECT_EQ(w->GetThumbRect().CenterPoint(), CPoint(c.x + 3, c.y));
    EXPECT_EQ(Notes(31), (std::vector<Note>{{27, 0, static_cast<long>(RGB(0, 0, 255))}}))
        << "only the key that changed the colour reports";
}

TEST_F(WheelTest, PicturePaletteReportsEveryThumbMove) {
    WriteWheel();
    auto* p = Add(new PicturePalette(&dlg, 33, CRect(100, 100, 262, 262)));
    p->SetImage(L"img_circlepalette.png", 1);
    // (250, 250) is about 98 pixels from the centre, past the wheel's 76, yet the picture palette
    // still picks there.
    Down({250, 250});  // a corner: no distance limit
    EXPECT_EQ(p->GetSelectColor(), RGB(0, 0, 255));
    platform->MouseMove(hwnd, {110, 250});
    platform->Pump();
    platform->MouseMove(hwnd, {112, 250});  // a small move still moves the thumb
    platform->Pump();
    Up({112, 250});
    // Three notes: the press's blue, then two reds with no colour change between them.
    EXPECT_EQ(Notes(33), (std::vector<Note>{{27, 0, static_cast<long>(RGB(0, 0, 255))},
                                            {27, 0, static_cast<long>(RGB(255, 0, 0))},
                                            {27, 0, static_cast<long>(RGB(255, 0, 0))}}));
}

// ---- Bars ------------------------------------------------------------------------------------

TEST_F(KbTest, WhiteOnTheLightnessBarGivesAGreyBarWithTheThumbAtTheStart) {
    // The bar is 160 x 30. ColourAt and GetThumbPoint work in coordinates relative to its rect.
    auto* bar = Add(new MPaletteBar2(&dlg, 32, CRect(300, 100, 460, 130)));
    bar->SetSelectColor(0xFFFFFF);
    // White has picker lightness 200 and saturation 0, which puts the thumb at column 0, since
    // lightness falls from left to right.
    EXPECT_EQ(bar->GetLightness(), 200);
    EXPECT_EQ(bar->GetSaturation(), 0);
    EXPECT_EQ(bar->GetThumbPoint(), CPoint(0, 0));
    EXPECT_EQ(bar->ColourAt({0, 10}), 0xFFFFFFu);
    // Column 80 of 160: lightness (200 - 80) / 200 = 0.6 -> 153 grey.
    EXPECT_EQ(bar->ColourAt({80, 10}), RGB(153, 153, 153));
    std::uint32_t left = Pixel(303, 120), right = Pixel(455, 120);
    // A grey bar has equal channels, so red must equal blue.
    EXPECT_EQ(Red(left), Blue(left));
    EXPECT_GT(Red(left), Red(right)) << "lighter at the left";
}

TEST_F(KbTest, LightnessBarDragsAndPicks) {
    auto* bar = Add(new MPaletteBar2(&dlg, 32, CRect(300, 100, 460, 130)));
    // Red gives hue 0 and full saturation 200, and the bar then runs through red's lightness.
    bar->SetSelectColor(RGB(255, 0, 0));
    EXPECT_EQ(bar->GetHue(), 0);
    EXPECT_EQ(bar->GetSaturation(), 200);
    // The press is at bar column 10 and the release at column 80, 12 rows down, which is the thumb
    // point checked below.
    Down({310, 110});
    platform->MouseMove(hwnd, {330, 112});
    platform->Pump();
    platform->MouseMove(hwnd, {380, 112});
    platform->Pump();
    Up({380, 112});
    // Every move with the button held reports 27 (the release's own move included), then 2.
    std::vector<unsigned> codes = CodesOf(Notes(32));
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.back(), 2u);
    codes.pop_back();
    EXPECT_EQ(codes, std::vector<unsigned>(codes.size(), 27u));
    // Column 80: HSL(0, 1, 0.6).
    EXPECT_EQ(bar->GetSelectColor(), HslToRgb(0, 200, 120));
    EXPECT_EQ(bar->GetThumbPoint(), CPoint(80, 12));
}

TEST_F(KbTest, ALightnessBarReleaseOutsideChangesNothing) {
    auto* bar = Add(new MPaletteBar2(&dlg, 32, CRect(300, 100, 460, 130)));
    bar->SetSelectColor(RGB(0, 128, 0));
    COLORREF before = bar->GetSelectColor();
    // The drag starts inside the bar, and the release at (600, 300) is far outside it.
    Down({320, 110});
    platform->MouseMove(hwnd, {600, 300});
    Up({600, 300});
    EXPECT_EQ(bar->GetSelectColor(), before);
    EXPECT_TRUE(Notes(32).empty());
    EXPECT_EQ(bar->OnControlScroll(1, 1, {320, 110}), 1) << "the wheel is consumed";
}

TEST_F(KbTest, BlackIsPaintedAndPickedAsAlmostBlack) {
    // BarColor takes hue, saturation and lightness on the picker scale. Lightness 0 gives 0x000001
    // for any hue or saturation, and lightness 200 gives white.
    EXPECT_EQ(MPaletteBar2::BarColor(0, 0, 0), 0x000001u);
    EXPECT_EQ(MPaletteBar2::BarColor(240, 200, 0), 0x000001u);
    EXPECT_EQ(MPaletteBar2::BarColor(0, 0, 200), 0xFFFFFFu);
    // The saturation bar at lightness 0 is black everywhere; a pick returns 0x000001.
    auto* bar = Add(new MPaletteBar(&dlg, 34, CRect(300, 100, 330, 300)));
    bar->SetSelectColor(0x000000);
    Click({310, 200});
    EXPECT_EQ(bar->GetSelectColor(), 0x000001u);
    EXPECT_EQ(CodesOf(Notes(34)).back(), 2u);
}

TEST_F(KbTest, SaturationBarRunsFromGreyAtTheTop) {
    auto* bar = Add(new MPaletteBar(&dlg, 34, CRect(300, 100, 330, 300)));
    bar->SetSelectColor(RGB(255, 0, 0));
    // Lightness 100 is 0.5, and 0.5 * 255 = 127.5 truncates to 127. Row 199 gives saturation 199,
    // one unit per row.
    EXPECT_EQ(bar->ColourAt({10, 0}), RGB(127, 127, 127)) << "saturation 0";
    EXPECT_EQ(bar->ColourAt({10, 199}), HslToRgb(0, 199, 100));
}

// ---- MPalette --------------------------------------------------------------------------------

TEST_F(KbTest, PaletteFieldMapsHueAndLightnessAndTheBarSaturation) {
    // The panel is 238 x 200. The field takes 200 x 150 at its top left, and the bar is a 16-pixel
    // column six pixels to the field's right.
    auto* pal = Add(new MPalette(&dlg, 35, CRect(100, 100, 338, 300)));
    EXPECT_EQ(pal->GetFieldRect(), CRect(100, 100, 300, 250));
    EXPECT_EQ(pal->GetBarRect(), CRect(306, 100, 322, 250));
    // (200, 175) is 100 of 200 pixels across, so hue = 100 * 360 / 200 = 180. The expected
    // lightness at 75 of 150 pixels down is 110.
    Click({200, 175});
    EXPECT_EQ(pal->GetHue(), 180);
    EXPECT_EQ(pal->GetLightness(), 110);
    EXPECT_EQ(Notes(35), (std::vector<Note>{{27, 0, static_cast<long>(HslToRgb(180, 200, 110))}}));
    Click({200, 175});
    EXPECT_EQ(Notes(35).size(), 1u) << "no change, no notification";

    // After SetPalletHeight(200), a bar offset of 100 pixels gives saturation 100, one unit per
    // pixel.
    pal->SetPalletHeight(200);
    Click({310, 100 + 199});
    EXPECT_EQ(pal->GetSaturation(), 200) << "199 and above become 200";
    Click({310, 100 + 100});
    EXPECT_EQ(pal->GetSaturation(), 100);
    // The bar changes only saturation; hue 180 and lightness 110 from the field stay.
    EXPECT_EQ(pal->GetSelectColor(), HslToRgb(180, 100, 110));
}

TEST_F(KbTest, PaletteFieldDragReportsOnceAndBarDragReportsEachMove) {
    auto* pal = Add(new MPalette(&dlg, 35, CRect(100, 100, 338, 300)));
    Down({150, 150});
    // Moves to x = 160, 180 and 200 with the button held in the field send nothing.
    for (int x = 160; x <= 200; x += 20) {
        platform->MouseMove(hwnd, {x, 150});
        platform->Pump();
    }
    EXPECT_EQ(Notes(35).size(), 1u) << "the press only";
    Up({200, 150});
    ASSERT_EQ(Notes(35).size(), 2u);
    EXPECT_EQ(Notes(35)[1], (Note{27, 0, static_cast<long>(pal->GetSelectColor())}));

    dlg.notifications.clear();
    platform->AdvanceTime(1000);
    Down({310, 120});
    platform->MouseMove(hwnd, {310, 140});
    platform->Pump();
    platform->MouseMove(hwnd, {310, 160});
    platform->Pump();
    Up({310, 160});
    // The press reports the colour (saturation 20 * 200 / 150); each move reports (0, 0).
    std::vector<Note> notes = Notes(35);
    ASSERT_GE(notes.size(), 3u);
    // 4000 / 150 = 26.67, truncated to 26. Hue 180 comes from the field drag's end at x = 200, and
    // lightness 80 is the value that drag left.
    EXPECT_EQ(notes[0], (Note{27, 0, static_cast<long>(HslToRgb(180, 26, 80))}));
    for (std::size_t i = 1; i < notes.size(); ++i)
        EXPECT_EQ(notes[i], (Note{27, 0, 0}));
}

TEST_F(KbTest, PaletteSetSelectColorPlacesTheThumb) {
    auto* pal = Add(new MPalette(&dlg, 35, CRect(100, 100, 338, 300)));
    pal->SetSelectColor(RGB(0, 255, 0));  // hue 120, lightness 100
    // For green, hue 120 gives x = 100 + 200 * 120 / 360 = 166. The expected y is 100 + 12000 /
    // 180 = 166 after integer division.
    EXPECT_EQ(pal->GetThumbPoint(), CPoint(100 + 200 * 120 / 360, 100 + 80 * 150 / 180));
    EXPECT_EQ(pal->GetSelectColor(), RGB(0, 255, 0));
    pal->SetSelectColor(RGB(0, 0, 0));  // lightness 0: not above the top
    EXPECT_EQ(pal->GetThumbPoint().y, 100);
}

// ---- Composite panels ------------------------------------------------------------------------

TEST_F(KbTest, ColorSelectPicksAPresetAndRelaysTheSwatch) {
    auto* select = Add(new CColorSelect(&dlg, 36, CRect(100, 100, 292, 148)));
    std::vector<CColorButton*> swatches = select->GetSwatches();
    ASSERT_EQ(swatches.size(), CColorSelect::Presets().size());
    // Swatches are 20 pixels wide, and the second row, starting at swatch 8, begins 24 pixels
    // below the first.
    EXPECT_EQ(swatches[8]->GetRect(), CRect(100, 124, 120, 144)) << "eight per row";
    Click(swatches[2]->GetRect().CenterPoint());
    EXPECT_EQ(select->GetSelectColor(), RGB(255, 255, 0));
    EXPECT_EQ(swatches[2]->GetCheck(), 1);
    // The swatch's own id reports code 1 and then code 2, and the key of code 2 carries the picked
    // colour.
    EXPECT_EQ(CodesOf(Notes(CColorSelect::kFirstSwatch + 2)), (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(Notes(CColorSelect::kFirstSwatch + 2)[1].key, static_cast<long>(RGB(255, 255, 0)));
    // Setting a colour from outside moves the check from the yellow swatch to the swatch holding
    // blue.
    select->SetSelectColor(RGB(0, 0, 255));
    EXPECT_EQ(swatches[2]->GetCheck(), 0);
    EXPECT_EQ(swatches[8]->GetCheck(), 1);
}

TEST_F(KbTest, ColorPaletteKeepsItsPartsInStep) {
    auto* panel = Add(new CColorPalette(&dlg, 37, CRect(100, 100, 420, 310)));
    panel->SetSelectColor(RGB(10, 20, 30));
    MPalette* palette = panel->GetPalette();
    ASSERT_NE(palette, nullptr);
    auto* fresh = dynamic_cast<CColorButton*>(panel->GetControl(CColorPalette::kNewColourId));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetColor(), RGB(10, 20, 30));
    // ComponentText(3) is the colour as six hex digits in R, G, B order: 0A, 14 and 1E are 10, 20
    // and 30.
    EXPECT_EQ(panel->ComponentText(3), L"0A141E");

    // A preset swatch: the palette and the new-colour swatch follow; the click is relayed.
    auto* blue = dynamic_cast<CColorButton*>(panel->GetControl(CColorPalette::kFirstPresetId + 8));
    ASSERT_NE(blue, nullptr);
    Click(blue->GetRect().CenterPoint());
    EXPECT_EQ(panel->GetSelectColor(), RGB(0, 0, 255));
    EXPECT_EQ(palette->GetSelectColor(), RGB(0, 0, 255));
    EXPECT_EQ(fresh->GetColor(), RGB(0, 0, 255));
    // Index 2 gives the blue component in decimal.
    EXPECT_EQ(panel->ComponentText(2), L"255");
    EXPECT_EQ(CodesOf(Notes(CColorPalette::kFirstPresetId + 8)), (std::vector<unsigned>{1, 2}));

    // The field: the panel takes the palette's colour.
    Click({150, 150});
    // The field click reaches the palette, which reports code 27 under kPaletteId, and the panel
    // copies the palette's colour.
    EXPECT_EQ(panel->GetSelectColor(), palette->GetSelectColor());
    EXPECT_EQ(CodesOf(Notes(CColorPalette::kPaletteId)), std::vector<unsigned>{27});

    // The original swatch brings the starting colour back.
    Click(panel->GetControl(CColorPalette::kOriginalColourId)->GetRect().CenterPoint());
    EXPECT_EQ(panel->GetSelectColor(), RGB(10, 20, 30));
}

TEST_F(KbTest, PickerFactoryNames) {
    for (const wchar_t* name : {L"CirclePalette", L"MPalette", L"MPaletteBar", L"MPaletteBar2",
                                L"PicturePalette", L"CColorPalette", L"CColorSelect"}) {
        // Each name is created through the page manager, checked against GetClassNameW and removed
        // again before the next name reuses id 900.
        MControl* c = pm().CreateControl(&dlg, name, 900, CRect(0, 0, 40, 40), L"", 1, 1);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_STREQ(c->GetClassNameW(), name);
        pm().RemoveControl(c);
    }
    EXPECT_EQ(ControlFactory::Create(L"MPaletteBar2", {&dlg, 1, CRect(), L"", 1, 1, true}), nullptr)
        << "not made inside panels";
}

}  // namespace
}  // namespace VKUI::test
