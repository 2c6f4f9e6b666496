// The colour picker of the lighting page: what the wheel, the lightness bar and "Turn Off
// Light" post to the main window, and what the bar shows for a picked colour.
#include <vector>

#include "UiFixture.h"
#include "app/ui/dialogs/CustomLight2Dlg.h"
#include "vkui/controls/CirclePalette.h"
#include "vkui/controls/MPaletteBar2.h"

namespace VKUI::test {
namespace {

using vekora::CustomLight2Dlg;

// The main window's stand-in: records the colours the picker posts.
class Owner : public TestDialog {
public:
    long OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == CustomLight2Dlg::kColourMessage)
            colours.push_back(static_cast<COLORREF>(wParam));
        return TestDialog::OnWindowMessage(msg, wParam, lParam);
    }
    std::vector<COLORREF> colours;
};

class PickerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(owner.CreateAt(800, 600));
        owner.ShowWindow(SW_SHOW);
        ASSERT_TRUE(picker.Open(owner.GetSafeHwnd(), CPoint(300, 200)));
        platform->Pump();
        hwnd = picker.GetSafeHwnd();
        wheel = dynamic_cast<CirclePalette*>(picker.GetControl(CustomLight2Dlg::kWheel));
        bar = dynamic_cast<MPaletteBar2*>(picker.GetControl(CustomLight2Dlg::kBar));
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(bar, nullptr);
    }
    void Press(CPoint p) {
        platform->MouseMove(hwnd, p);
        platform->MouseDown(hwnd, p, 1);
        platform->Pump();
    }
    void Release(CPoint p) {
        platform->MouseMove(hwnd, p);
        platform->MouseUp(hwnd, p, 1);
        platform->Pump();
    }

    Owner owner;
    CustomLight2Dlg picker;
    HWND hwnd = nullptr;
    CirclePalette* wheel = nullptr;
    MPaletteBar2* bar = nullptr;
};

struct BarRule {
    const char* name;
    COLORREF picked;
    COLORREF bar;  // the colour the bar takes
};

class BarRuleTest : public ::testing::TestWithParam<BarRule> {};

TEST_P(BarRuleTest, AlmostPureRedGivesThePureRedBar) {
    EXPECT_EQ(CustomLight2Dlg::BarColourFor(GetParam().picked), GetParam().bar);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, BarRuleTest,
    ::testing::Values(BarRule{"Red255Green50Blue50", RGB(255, 50, 50), RGB(255, 0, 0)},
                      BarRule{"Red252Green99Blue0", RGB(252, 99, 0), RGB(255, 0, 0)},
                      BarRule{"Red251StaysItself", RGB(251, 50, 50), RGB(251, 50, 50)},
                      BarRule{"Green100StaysItself", RGB(255, 100, 50), RGB(255, 100, 50)},
                      BarRule{"Blue100StaysItself", RGB(255, 50, 100), RGB(255, 50, 100)},
                      BarRule{"GreenStaysItself", RGB(0, 255, 0), RGB(0, 255, 0)}),
    [](const ::testing::TestParamInfo<BarRule>& i) { return std::string(i.param.name); });

TEST_F(PickerTest, AWheelPickPostsThePickedColourAndGivesTheBarPureRed) {
    // What the wheel reports for a pick of red 255, green 50, blue 50.
    picker.OnMessage(CustomLight2Dlg::kWheel, CirclePalette::kNotifyColour, 0,
                     static_cast<long>(RGB(255, 50, 50)));
    platform->Pump();
    ASSERT_EQ(owner.colours.size(), 1u);
    EXPECT_EQ(owner.colours[0], RGB(255, 50, 50));
    // The bar runs through pure red: hue 0 at full saturation.
    EXPECT_EQ(bar->GetHue(), 0);
    EXPECT_EQ(bar->GetSaturation(), 200);
}

TEST_F(PickerTest, APressOnTheWheelPostsTheColourUnderIt) {
    const CRect r = wheel->GetRect();
    // Right of the centre the wheel is red-ish (hue 0 lies on the right).
    Press(CPoint(r.left + 81 + 60, r.top + 81));
    Release(CPoint(r.left + 81 + 60, r.top + 81));
    ASSERT_FALSE(owner.colours.empty());
    EXPECT_EQ(owner.colours.back(), wheel->GetSelectColor());
    EXPECT_GT(GetRValue(owner.colours.back()), GetBValue(owner.colours.back()));
}

TEST_F(PickerTest, ABarPickPostsTheBarColourAndAReleaseOutsideSendsNothing) {
    picker.OnMessage(CustomLight2Dlg::kWheel, CirclePalette::kNotifyColour, 0,
                     static_cast<long>(RGB(0, 0, 255)));
    platform->Pump();
    owner.colours.clear();
    const CRect r = bar->GetRect();
    const CPoint inside(r.left + r.Width() / 2, r.top + r.Height() / 2);
    Press(inside);
    Release(inside);
    ASSERT_EQ(owner.colours.size(), 1u);
    EXPECT_EQ(owner.colours[0], bar->GetSelectColor());
    EXPECT_NE(owner.colours[0], 0u);

    // Dragged off the bar and released outside: nothing is posted, the colour stays.
    const COLORREF before = bar->GetSelectColor();
    owner.colours.clear();
    Press(CPoint(r.left + 10, inside.y));
    Release(CPoint(r.right + 20, r.bottom + 30));
    EXPECT_TRUE(owner.colours.empty());
    EXPECT_EQ(bar->GetSelectColor(), before);
}

TEST_F(PickerTest, BlackOnTheBarIsPaintedAsAlmostBlackNeverAsUnlit) {
    // Unlit (0) is what "Turn Off Light" means; the darkest a bar gives is 0x000001.
    EXPECT_EQ(MPaletteBar2::BarColor(0, 200, 0), 0x000001u);
    EXPECT_EQ(MPaletteBar2::BarColor(240, 0, 0), 0x000001u);
    // Even a black wheel colour leaves a bar whose every pick is lit.
    picker.OnMessage(CustomLight2Dlg::kWheel, CirclePalette::kNotifyColour, 0, 0);
    platform->Pump();
    owner.colours.clear();
    const CRect r = bar->GetRect();
    Press(CPoint(r.right - 1, r.top + 5));
    Release(CPoint(r.right - 1, r.top + 5));
    ASSERT_EQ(owner.colours.size(), 1u);
    EXPECT_NE(owner.colours[0], 0u);
}

TEST_F(PickerTest, TurnOffLightPostsUnlit) {
    MControl* off = picker.GetControl(CustomLight2Dlg::kTurnOff);
    ASSERT_NE(off, nullptr);
    const CRect r = off->GetRect();
    const CPoint centre(r.left + r.Width() / 2, r.top + r.Height() / 2);
    Press(centre);
    Release(centre);
    ASSERT_EQ(owner.colours.size(), 1u);
    EXPECT_EQ(owner.colours[0], 0u);
}

}  // namespace
}  // namespace VKUI::test
