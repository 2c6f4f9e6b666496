// Sliders, progress bars and level controls: value rules, dragging, keys, notifications.
#include "ControlsFixture.h"
#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/MLevelCtrl.h"
#include "vkui/controls/MProgress.h"
#include "vkui/controls/MSlider.h"

namespace VKUI::test {
namespace {

const CRect kTrack(20, 20, 120, 29);  // 100 x 9, as the music page's sliders

// Masks off the top byte of kAccentColor so it can be compared with the 24-bit values Pixel
// returns.
std::uint32_t kAccentColorRgb() {
    return kAccentColor & 0xFFFFFF;
}  // 100 x 9, as the music page's sliders

struct ProgressCase {
    const char* name;
    int min, max, set, expected;
};

class SliderValueTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(SliderValueTest, SetProgress) {
    const ProgressCase& c = GetParam();
    // The maximum is set before the minimum. The progress is first set to 3 so that the
    // ignored-negative case has a known value to keep.
    MSlider s(nullptr, 1, kTrack);
    s.SetMaxProgress(c.max);
    s.SetMinProgress(c.min);
    s.SetProgress(3);
    // SetProgress returns the value it stored: 20 clamps to 10, -1 leaves 3, and 1 is raised to a
    // minimum of 2.
    EXPECT_EQ(s.SetProgress(c.set), c.expected);
    EXPECT_EQ(s.GetProgress(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SliderValueTest,
    ::testing::Values(ProgressCase{"AboveMaximumBecomesMaximum", 0, 10, 20, 10},
                      ProgressCase{"NegativeIsIgnored", 0, 10, -1, 3},
                      ProgressCase{"InRange", 0, 10, 7, 7},
                      ProgressCase{"BelowAPositiveMinimumIsTheMinimum", 2, 10, 1, 2},
                      ProgressCase{"Zero", 0, 600, 0, 0}),
    [](const ::testing::TestParamInfo<ProgressCase>& i) { return std::string(i.param.name); });

class SliderTest : public ControlTest {
protected:
    MSlider* Slider(int max = 10) {
        auto* s = static_cast<MSlider*>(dlg.CreateControl(L"MSlider", 90, kTrack, L"", 1, 1));
        s->SetMaxProgress(max);
        return s;
    }
    // Collects the wParam of every code 8 notification from control 90, which is each value the
    // slider reported while changing.
    std::vector<unsigned> Values() const {
        std::vector<unsigned> out;
        for (const auto& n : dlg.notifications)
            if (n.id == 90 && n.code == 8)
                out.push_back(n.wParam);
        return out;
    }
};

TEST_F(SliderTest, PressMovesTheThumbThereAndDragFollowsPastTheEnds) {
    MSlider* s = Slider(100);
    // (max - min) * (x - left) / (width - thumbWidth / 2) = 100 * 50 / 96
    Down({70, 24});
    // 5000 / 96 = 52.08, truncated to 52.
    EXPECT_EQ(s->GetProgress(), 52);
    EXPECT_EQ(s->GetState(), 2) << "the thumb came under the pointer: dragging";
    Move({300, 24});
    EXPECT_EQ(s->GetProgress(), 100);
    Move({-50, 24});
    EXPECT_EQ(s->GetProgress(), 0);
    Up({-50, 24});
    // The press reports 52 and the two moves report 100 and 0. The release at the same point adds
    // no new value, only code 2.
    EXPECT_EQ(Values(), (std::vector<unsigned>{52, 100, 0}));
    EXPECT_EQ(Codes(90).back(), 2u) << "every release sends code 2";
    EXPECT_EQ(s->GetThumbRect().left, kTrack.left) << "the thumb stays on the track";
}

TEST_F(SliderTest, ArrowKeysStepAFocusedSlider) {
    MSlider* s = Slider(10);
    s->SetProgress(5);
    Tab();
    ASSERT_EQ(pm().GetFocusControl(), s);
    Key(VK_RIGHT);
    Key(VK_UP);
    Key(VK_LEFT);
    // Right and Up both step up by one and Left steps down: 5 -> 6 -> 7 -> 6.
    EXPECT_EQ(s->GetProgress(), 6);
    Key(VK_END);
    Key(VK_RIGHT);  // already at the end: nothing
    EXPECT_EQ(s->GetProgress(), 10);
    // Each key that changes the value sends 8 then 2. The Right pressed at 10 changes nothing and
    // sends nothing, so five keys give four pairs.
    EXPECT_EQ(Codes(90), (std::vector<unsigned>{8, 2, 8, 2, 8, 2, 8, 2}));
    EXPECT_EQ(Values(), (std::vector<unsigned>{6, 7, 6, 10}));
}

TEST_F(SliderTest, FallbackTrackFillsUpToTheThumb) {
    MSlider* s = Slider(10);
    s->SetProgress(10);
    pm().Invalidate();
    // Both end pixels are read while the slider is full; the middle one is read only after the
    // drop to 0.
    std::uint32_t left = Pixel(25, 24), right = Pixel(110, 24);
    s->SetProgress(0);
    EXPECT_TRUE(Near(left, kAccentColorRgb()));
    EXPECT_TRUE(Near(right, kAccentColorRgb()));
    EXPECT_FALSE(Near(Pixel(60, 24), kAccentColorRgb())) << "empty track once at 0";
}

TEST_F(ControlTest, ProgressClampsAndFillsItsShare) {
    auto* p = static_cast<MProgress*>(
        dlg.CreateControl(L"MProgress", 91, CRect(20, 60, 220, 70), L"", 1, 1));
    // The bar is 200 pixels wide over a range of 200, so each unit fills one pixel and 50 fills
    // 50.
    p->SetRangeValue(0, 200);
    EXPECT_EQ(p->SetProgress(50), 50);
    EXPECT_EQ(p->FilledWidth(), 50);
    EXPECT_EQ(p->SetProgress(500), 200);
    EXPECT_EQ(p->SetProgress(-3), 0);
    // Once the maximum is raised to 10 the range is empty: the progress is held at 10 and nothing
    // is filled.
    p->SetRangeValue(10, 5);
    EXPECT_EQ(p->GetMaxValue(), 10) << "a maximum below the minimum is raised";
    EXPECT_EQ(p->GetProgress(), 10);
    EXPECT_EQ(p->FilledWidth(), 0);
}

TEST_F(ControlTest, LevelPicksTheSegmentUnderThePointerAndSteps) {
    auto* l = static_cast<MLevelCtrl*>(
        dlg.CreateControl(L"MLevelCtrl", 92, CRect(20, 60, 120, 80), L"", 1, 1));
    l->SetRangeValue(0, 5);
    l->SetTipText(L"Level %d");
    Down({25, 70});  // first of five 20-pixel segments
    Move({95, 70});  // fourth
    Up({95, 70});
    // x = 95 is 75 pixels into the control, inside the fourth segment (60-79), which gives 4. The
    // tooltip's %d is filled with that value.
    EXPECT_EQ(l->GetProgress(), 4);
    EXPECT_EQ(l->GetTooltip(), L"Level 4");
    Tab();
    Key(VK_RIGHT);
    Key(VK_RIGHT);  // at the maximum
    EXPECT_EQ(l->GetProgress(), 5);
    // Down and Move each report 8, the release reports 2, and the first Right reports 8 and 2. The
    // second Right, already at 5, reports nothing.
    EXPECT_EQ(Codes(92), (std::vector<unsigned>{8, 8, 2, 8, 2}));
}

}  // namespace
}  // namespace VKUI::test
