// The scrolling panel and its scroll bars: content extent, scrolled hit-testing, dragging and
// paging, the wheel, scrolled drawing, the panel factory and notification forwarding.
#include "ControlsFixture.h"
#include "vkui/controls/CScrollHorizontal.h"
#include "vkui/controls/CScrollVertical.h"
#include "vkui/controls/MPanel.h"

namespace VKUI::test {
namespace {

// Records the point of the last press it handled.
class PointProbe : public Probe {
public:
    using Probe::Probe;
    // Returning 1 reports the press as handled. at keeps the point in content coordinates, so
    // scrolling shows up in it.
    int OnControlLButtonDown(unsigned, CPoint pt) override {
        at = pt;
        return 1;
    }
    CPoint at{-1, -1};
};

class PanelTest : public ControlTest {
protected:
    // A panel at (10, 100) of 200 x height; its content reaches down to y = 400.
    MPanel* TallPanel(int height = 100) {
        // Panel id 50. Its vertical bar reports with id 1, which the notification checks below
        // filter on.
        auto* panel = new MPanel(&dlg, 50, CRect(10, 100, 210, 100 + height));
        // Content from y 100 to 400 is 300 pixels tall, which is three times the default panel
        // height of 100.
        content = new PointProbe(panel, 51, CRect(10, 100, 190, 400), 0xFE0000FF);
        panel->AddControl(content);
        Add(panel);
        // Computes the content extent and the bars. The tests read geometry straight after, so
        // they rely on this call.
        panel->RecalcLayout();
        return panel;
    }
    PointProbe* content = nullptr;
};

struct ExtentCase {
    const char* name;
    int height;
    bool barShown;
};

class PanelExtentTest : public PanelTest, public ::testing::WithParamInterface<ExtentCase> {};

TEST_P(PanelExtentTest, ContentHeightIsLowestChildBottomBelowThePanelTop) {
    // This panel has no parent dialog. It is built on the stack and only its layout is checked.
    MPanel panel(nullptr, 5, CRect(0, 100, 200, 100 + GetParam().height));
    panel.AddControl(new Probe(&panel, 6, CRect(0, 120, 50, 250)));
    panel.AddControl(new Probe(&panel, 7, CRect(60, 300, 150, 400)));
    panel.RecalcLayout();
    // The lowest bottom is 400 and the panel top is 100, so 300. The width is 150 because the
    // rightmost edge is at 150 and the panel's left is at 0.
    EXPECT_EQ(panel.GetContentHeight(), 300);
    EXPECT_EQ(panel.GetContentWidth(), 150);
    // The bar shows only when the panel is shorter than the 300 pixels of content. At exactly 300
    // it stays hidden.
    EXPECT_EQ(panel.GetScrollVertical()->IsVisible(), GetParam().barShown ? 1 : 0);
    // The bar's range is the content height whatever the panel's height.
    EXPECT_EQ(panel.GetScrollVertical()->GetScrollMaxRange(), 300);
    // The bar is the 5 pixels at the panel's right edge and spans its full height.
    EXPECT_EQ(panel.GetScrollVertical()->GetRect(), CRect(195, 100, 200, 100 + GetParam().height));
    EXPECT_EQ(panel.GetScrollHorizontal()->IsVisible(), 0) << "content is narrower";
}

INSTANTIATE_TEST_SUITE_P(
    Heights, PanelExtentTest,
    ::testing::Values(ExtentCase{"Shorter", 299, true}, ExtentCase{"Exact", 300, false},
                      ExtentCase{"Taller", 350, false}, ExtentCase{"Small", 100, true}),
    [](const ::testing::TestParamInfo<ExtentCase>& i) { return std::string(i.param.name); });

TEST_F(PanelTest, ScrolledPointsReachContentTranslatedAndTheBarUntranslated) {
    MPanel* panel = TallPanel();
    CScrollVertical* bar = panel->GetScrollVertical();
    ASSERT_TRUE(bar->IsVisible());
    bar->SetScrollCurrentPos(300);  // the end: offset (100 + 300 - 200) * 300 / 300
    ASSERT_EQ(panel->GetScrollOffsetY(), 200);

    Click({50, 150});
    // The click is at window y 150 and the panel is scrolled by 200, so the content sees y 350.
    EXPECT_EQ(content->at, CPoint(50, 350));

    // The thumb sits at the end of the track (50 of 100 pixels): a press there must hit it.
    ASSERT_EQ(bar->GetThumbRect(), CRect(205, 150, 210, 200));
    Down({207, 170});
    EXPECT_EQ(bar->IsChangeing(), 1) << "the press reached the thumb";
    // The thumb takes state 2 while pressed.
    EXPECT_EQ(bar->GetState(), 2);
    EXPECT_EQ(content->at, CPoint(50, 350)) << "content saw nothing";
    Up({207, 170});
}

TEST_F(PanelTest, DraggingTheThumbFollowsThePointerBeyondThePanel) {
    MPanel* panel = TallPanel();
    CScrollVertical* bar = panel->GetScrollVertical();
    Down({207, 110});  // on the thumb, 10 pixels below its top
    // The pointer was 10 pixels into the thumb, so the thumb top follows it to 125. With a
    // 100-pixel track and a 50-pixel thumb, 50 pixels of travel map to 300.
    Move({207, 135});  // thumb top 125: (125 - 100) * 300 / 50
    EXPECT_EQ(bar->GetScrollCurrentPos(), 150);
    // Position 150 of 300 maps to offset 100 of the 200 the content can scroll.
    EXPECT_EQ(panel->GetScrollOffsetY(), 100);
    Move({300, 290});  // far below and beside the panel: the thumb stops at the end
    EXPECT_EQ(bar->GetScrollCurrentPos(), 300);
    Move({207, 20});  // far above
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
    Up({207, 20});
    EXPECT_EQ(bar->IsChangeing(), 0);

    // Every change told the dialog, through the panel, with the bar's own id and position.
    std::vector<unsigned> positions;
    // Only code 8 from the bar's id 1 is counted. Each clamped move reports once: 150, then 300,
    // then 0.
    for (const auto& n : dlg.notifications)
        if (n.id == 1 && n.code == 8)
            positions.push_back(n.wParam);
    EXPECT_EQ(positions, (std::vector<unsigned>{150, 300, 0}));
}

TEST_F(PanelTest, PressOnTheTrackMovesOnePage) {
    MPanel* panel = TallPanel();
    CScrollVertical* bar = panel->GetScrollVertical();
    ASSERT_EQ(bar->GetThumbRect(), CRect(205, 100, 210, 150));
    // y 190 is below the thumb at 100..150, so the thumb moves down one page rather than jumping
    // to the pointer.
    Click({207, 190});
    // One page is track * page / range = 100 * 100 / 300 = 33 pixels.
    EXPECT_EQ(bar->GetThumbRect(), CRect(205, 133, 210, 183));
    // 33 pixels of a 50-pixel travel, so 33 * 300 / 50 = 198.
    EXPECT_EQ(bar->GetScrollCurrentPos(), 33 * 300 / 50);
    // y 110 is now above the thumb at 133, so it pages back up and stops at 0.
    Click({207, 110});
    EXPECT_EQ(bar->GetThumbRect(), CRect(205, 100, 210, 150));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
    EXPECT_EQ(Codes(1), (std::vector<unsigned>{8, 8}));
}

TEST_F(PanelTest, WheelScrollsOnlyWhileTheContentOverflows) {
    // A probe covering the window behind the panel, which records any wheel offer that reaches it.
    Probe* behind = dlg.AddProbe(60, CRect(0, 0, 400, 300));
    MPanel* panel = TallPanel();
    content->acceptScroll = 0;  // a child that declines the wheel does not swallow it
    Move({50, 150});
    // Two notches down (-240) move the bar by 20, which is 10 per notch.
    platform->Wheel(hwnd, {50, 150}, -240);
    platform->Pump();
    EXPECT_EQ(panel->GetScrollVertical()->GetScrollCurrentPos(), 20);
    platform->Wheel(hwnd, {50, 150}, 120);
    platform->Pump();
    EXPECT_EQ(panel->GetScrollVertical()->GetScrollCurrentPos(), 10);
    EXPECT_TRUE(behind->scrolls.empty());

    // The panel is now 300 tall and the content is also 300, so the bar hides and the offset
    // resets.
    panel->SetRect(CRect(10, 100, 210, 400));  // now everything fits
    EXPECT_FALSE(panel->GetScrollVertical()->IsVisible());
    EXPECT_EQ(panel->GetScrollOffsetY(), 0);
    platform->Wheel(hwnd, {50, 150}, -120);
    platform->Pump();
    // With no overflow the panel does not take the wheel, and the probe behind gets one scroll.
    EXPECT_EQ(behind->scrolls, (std::vector<unsigned>{1})) << "declined, so offered on";
}

TEST_F(PanelTest, ScrolledContentIsDrawnShiftedAndClippedToThePanel) {
    auto* panel = new MPanel(&dlg, 50, CRect(10, 100, 210, 200));
    panel->AddControl(new Probe(panel, 51, CRect(10, 100, 200, 200), 0xFFFF0000));
    panel->AddControl(new Probe(panel, 52, CRect(10, 200, 200, 300), 0xFF0000FF));
    Add(panel);
    panel->RecalcLayout();
    dlg.GetPaintManager().Invalidate();
    // The red child fills the panel at its start. The blue child below lies outside the panel and
    // must not show at y 250.
    EXPECT_EQ(Pixel(50, 150), 0xFF0000u);
    EXPECT_EQ(Pixel(50, 250), 0xFFFFFFu) << "overflowing content stays inside the panel";

    // Position 200 gives offset 100 here, so the blue child at 200..300 is drawn at 100..200.
    panel->GetScrollVertical()->SetScrollCurrentPosEx(200);
    EXPECT_EQ(panel->GetScrollOffsetY(), 100);
    EXPECT_EQ(Pixel(50, 150), 0x0000FFu) << "the lower child scrolled into view";
    EXPECT_EQ(Pixel(50, 250), 0xFFFFFFu);
    // The red child now sits at 0..100, above the panel, and is clipped away.
    EXPECT_EQ(Pixel(50, 99), 0xFFFFFFu) << "the upper child is hidden above, not drawn there";
}

TEST_F(PanelTest, FactoryCreatesOnlyPanelClassesAndSetsTheManagerWhenAttached) {
    auto* panel = new MPanel(&dlg, 50, CRect(0, 0, 100, 100));
    // The panel can create a control before it is added to any dialog. Only the manager is then
    // missing.
    MControl* area = panel->CreateControl(L"CArea", 9, CRect(0, 0, 10, 10), L"", 1, 1);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetParantObject(), panel);
    EXPECT_EQ(area->GetManager(), nullptr) << "the panel has no manager yet";
    // LightModeButton is not one of the panel's classes, so it gets null just as unknown and empty
    // names do.
    EXPECT_EQ(panel->CreateControl(L"LightModeButton", 10, CRect(), L"", 1, 1), nullptr);
    EXPECT_EQ(panel->CreateControl(L"NoSuchControl", 11, CRect(), L"", 1, 1), nullptr);
    EXPECT_EQ(panel->CreateControl(L"", 12, CRect(), L"", 1, 1), nullptr);
    // Adding the panel passes the manager to the children created so far and to the scroll bar,
    // and registers id 9 with it.
    Add(panel);
    EXPECT_EQ(area->GetManager(), &pm());
    EXPECT_EQ(panel->GetScrollVertical()->GetManager(), &pm());
    EXPECT_EQ(pm().GetControl(9), area);

    // An area created after attaching gets the manager at once and is appended to GetAreas().
    MControl* later = panel->CreateArea(L"CArea", 13, CRect(0, 0, 10, 10), L"", 1, 1);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetManager(), &pm());
    EXPECT_EQ(panel->GetAreas().back(), later);
}

TEST_F(PanelTest, ChildNotificationsReachTheDialogUnchanged) {
    MPanel* panel = TallPanel();
    auto* inner = new MPanel(panel, 70, CRect(10, 100, 100, 150));
    panel->AddControl(inner);
    auto* deep = new Probe(inner, 71, CRect(10, 100, 50, 120));
    inner->AddControl(deep);
    // Sent two panels deep. The dialog must receive exactly one notification, with the child's id
    // and arguments unchanged.
    deep->SendMessageW(5, 7, 9);
    ASSERT_EQ(dlg.notifications.size(), 1u);
    EXPECT_EQ(dlg.notifications[0].id, 71u);
    EXPECT_EQ(dlg.notifications[0].code, 5u);
    EXPECT_EQ(dlg.notifications[0].wParam, 7u);
    EXPECT_EQ(dlg.notifications[0].lParam, 9);
}

TEST_F(PanelTest, ContentRepaintsAreMovedToTheScreenAndClipped) {
    MPanel* panel = TallPanel();
    // The pump after this clears the repaint from the scroll, so the next update rect shows only
    // the content's own request.
    panel->GetScrollVertical()->SetScrollCurrentPos(300);  // offset 200
    platform->Pump();
    // Content y 300..320 minus the offset of 200 gives window y 100..120.
    content->UpdateControl(CRect(20, 300, 60, 320), 0, 1);
    EXPECT_EQ(platform->GetUpdateRect(hwnd), CRect(20, 100, 60, 120));
    platform->Pump();
    // Window y -90..-70 lies above the panel, so clipping leaves nothing to repaint.
    content->UpdateControl(CRect(20, 110, 60, 130), 0, 1);  // scrolled out of view
    EXPECT_TRUE(platform->GetUpdateRect(hwnd).IsRectEmpty());
}

TEST_F(PanelTest, DisablingThePanelDisablesItsChildren) {
    MPanel* panel = TallPanel();
    panel->SetEnabled(0);
    EXPECT_EQ(content->IsEnabled(), 0);
    // A disabled bar takes state 3.
    EXPECT_EQ(panel->GetScrollVertical()->GetState(), 3);
    panel->SetEnabled(1);
    EXPECT_EQ(content->IsEnabled(), 1);
}

// ---- The bar on its own ------------------------------------------------------------------

struct ThumbCase {
    const char* name;
    // The arguments to SetArrowSize and SetScrollInfo. A page of 0 means the bar length is used.
    int length, range, page, pos, arrow;
    CRect thumb;  // expected, for a vertical bar at (0, 0, 5, length)
};

class ThumbTest : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(ThumbTest, Geometry) {
    const ThumbCase& c = GetParam();
    CScrollVertical bar(nullptr, 1, CRect(0, 0, 5, c.length));
    bar.SetArrowSize(c.arrow);
    // The fourth argument is the row step, which this geometry test does not use.
    bar.SetScrollInfo(c.range, c.pos, c.page, 10);
    EXPECT_EQ(bar.GetThumbRect(), c.thumb);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ThumbTest,
    ::testing::Values(
        // page 0 is the bar length (300); 300/1000 of the track is 90, raised to 100.
        ThumbCase{"ShortThumbRaisedTo100", 300, 1000, 0, 0, 0, CRect(0, 0, 5, 100)},
        ThumbCase{"AtTheEnd", 300, 1000, 0, 1000, 0, CRect(0, 200, 5, 300)},
        ThumbCase{"Halfway", 300, 1000, 0, 500, 0, CRect(0, 100, 5, 200)},
        ThumbCase{"LongThumbByPage", 1000, 2000, 0, 0, 0, CRect(0, 0, 5, 500)},
        ThumbCase{"ExplicitPage", 1000, 2000, 400, 2000, 0, CRect(0, 800, 5, 1000)},
        // A 120-pixel track cannot hold 100: track - 50.
        ThumbCase{"TrackMinus50", 120, 1000, 0, 0, 0, CRect(0, 0, 5, 70)},
        // page = range / 10 when the range is ten times the bar; the tiny track keeps a
        // grabbable thumb instead of a negative one.
        ThumbCase{"TinyTrackKeepsAThumb", 60, 1000, 0, 1000, 0, CRect(0, 44, 5, 60)},
        ThumbCase{"ArrowsShortenTheTrack", 300, 1000, 0, 1000, 10, CRect(0, 190, 5, 290)},
        ThumbCase{"InactiveWhenPageCoversRange", 100, 100, 0, 0, 0, CRect()},
        ThumbCase{"InactiveWithoutRange", 100, 0, 0, 0, 0, CRect()}),
    [](const ::testing::TestParamInfo<ThumbCase>& i) { return std::string(i.param.name); });

// The range is 100 with a page of 10 and a row step of 30. The position may reach the full range,
// 100.
TEST(ScrollValues, RowsAndRangesClamp) {
    CScrollHorizontal bar(nullptr, 2, CRect(0, 0, 100, 5));
    bar.SetScrollInfo(100, 0, 10, 30);
    EXPECT_FALSE(bar.ScrollRow(-1)) << "already at the start";
    EXPECT_TRUE(bar.ScrollRow(3));
    // Three rows of 30 from 0 give 90.
    EXPECT_EQ(bar.GetScrollCurrentPos(), 90);
    EXPECT_TRUE(bar.ScrollRow(1));
    // 90 + 30 would be 120, so it clamps to the range of 100 and still counts as a move.
    EXPECT_EQ(bar.GetScrollCurrentPos(), 100);
    EXPECT_FALSE(bar.ScrollRow(1));

    bar.SetScrollMaxRange(50);
    EXPECT_EQ(bar.GetScrollCurrentPos(), 50) << "clamped to the smaller range";
    // With this set, any later range change puts the position back to 0 instead of clamping it.
    bar.SetResetPosOnRange(1);
    bar.SetScrollMaxRange(80);
    EXPECT_EQ(bar.GetScrollCurrentPos(), 0);
    // A negative range becomes 0, which leaves nothing to scroll and an empty thumb.
    bar.SetScrollMaxRange(-5);
    EXPECT_EQ(bar.GetScrollMaxRange(), 0);
    EXPECT_FALSE(bar.IsScrollActive());
    EXPECT_TRUE(bar.GetThumbRect().IsRectEmpty());
}

TEST_F(PanelTest, ArrowsStepTheBarByOneStep) {
    // The panel spans y 100..300, with a 12-pixel bar at x 198..210 and the content still 300
    // tall.
    MPanel* panel = TallPanel(200);
    panel->SetScrollBarWidth(12);
    CScrollVertical* bar = panel->GetScrollVertical();
    bar->SetArrowSize(12);
    ASSERT_NE(bar->GetControl(4), nullptr);
    // Control 5 is the bottom 12 x 12 square of the bar, and the press at (204, 294) below falls
    // inside it.
    ASSERT_EQ(bar->GetControl(5)->GetRect(), CRect(198, 288, 210, 300));
    Click({204, 294});  // down arrow
    // One arrow press moves by one row step of 10.
    EXPECT_EQ(bar->GetScrollCurrentPos(), 10);
    Click({204, 105});  // up arrow
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
    // Each arrow press reported one code 8 from the bar.
    EXPECT_EQ(Codes(1), (std::vector<unsigned>{8, 8}));
}

}  // namespace
}  // namespace VKUI::test
