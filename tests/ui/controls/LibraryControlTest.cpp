// Controls the application does not use but the library offers: number fields, tabs, the
// hosted text editors, the chart and the image list.
#include "ControlsFixture.h"
#include "vkui/controls/CChartCtrl.h"
#include "vkui/controls/CScrollVertical.h"
#include "vkui/controls/CSpinButton.h"
#include "vkui/controls/DREditWindow.h"
#include "vkui/controls/MImageList.h"
#include "vkui/controls/MRichEdit.h"
#include "vkui/controls/MSpinButton.h"
#include "vkui/controls/MTabCtrl.h"
#include "vkui/controls/MTabLayout.h"

namespace VKUI::test {
namespace {

// Every SpinTest control uses this rect, so the clicks at (40, 35) and (70, 35) land in the field.
const CRect kSpin(20, 20, 120, 50);

class SpinTest : public ControlTest {
protected:
    // Every spin control gets id 70, which Values() filters on. The class can be swapped for
    // CSpinButton.
    MSpinButton* Spin(const wchar_t* cls = L"MSpinButton") {
        auto* s = static_cast<MSpinButton*>(dlg.CreateControl(cls, 70, kSpin, L"", 1, 1));
        pm().Invalidate();
        return s;
    }
    // Collects the value carried by each code 8 notification from id 70, in order. A press or key
    // that changes nothing adds no entry.
    std::vector<unsigned> Values() const {
        std::vector<unsigned> out;
        for (const auto& n : dlg.notifications)
            if (n.id == 70 && n.code == 8)
                out.push_back(n.wParam);
        return out;
    }
};

TEST_F(SpinTest, TypedValuesSettleIntoTheRange) {
    MSpinButton* s = Spin();
    // The later Tab moves focus off the spin field, and this button gives it somewhere to go.
    dlg.CreateControl(L"MButton", 71, CRect(200, 20, 260, 50), L"OK", 1, 1);
    s->SetRange(0, 10);
    s->SetCurValue(4);
    Click({40, 35});
    Chord({VK_CONTROL}, 'A');
    Type(L"25x");
    EXPECT_EQ(s->GetEditText(), L"25") << "letters are refused";
    Key(VK_RETURN);
    // 25 is above the range 0..10, so Enter settles it to 10 and rewrites the field to match.
    EXPECT_EQ(s->GetCurValue(), 10);
    EXPECT_EQ(s->GetEditText(), L"10");
    Chord({VK_CONTROL}, 'A');
    Key(VK_BACK);
    Tab();  // leaving an empty field keeps the last value
    EXPECT_EQ(s->GetEditText(), L"10");
    // Only the Enter produced a value. Leaving the empty field kept 10 and reported nothing.
    EXPECT_EQ(Values(), (std::vector<unsigned>{10}));
}

TEST_F(SpinTest, ArrowsKeysAndWheelStepByOne) {
    MSpinButton* s = Spin();
    s->SetRange(0, 3);
    Click(s->UpArrowRect().CenterPoint());
    Click(s->UpArrowRect().CenterPoint());
    Click(s->DownArrowRect().CenterPoint());
    // Up, up, down from 0 in the range 0..3 gives 1, 2, 1.
    EXPECT_EQ(s->GetCurValue(), 1);
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_UP);  // at the maximum: no change
    Move({40, 35});
    // One notch down, with the pointer over the field, steps from 3 to 2.
    platform->Wheel(hwnd, {40, 35}, -120);
    platform->Pump();
    EXPECT_EQ(s->GetCurValue(), 2);
    // Up from 1 gives 2 and 3. The third Up at the maximum adds no entry, and the wheel then adds
    // 2.
    EXPECT_EQ(Values(), (std::vector<unsigned>{1, 2, 1, 2, 3, 2}));
}

TEST_F(SpinTest, HoldingAnArrowRepeats) {
    MSpinButton* s = Spin();
    s->SetRange(0, 100);
    Down(s->UpArrowRect().CenterPoint());
    for (int i = 0; i < 10; ++i)
        platform->AdvanceTime(60), platform->Pump();
    Up(s->UpArrowRect().CenterPoint());
    // One step at the press, then nothing for 400 ms, then one step per 60 ms.
    EXPECT_EQ(s->GetCurValue(), 1 + 5);
}

TEST_F(SpinTest, NegativeRangesTakeALeadingMinus) {
    MSpinButton* s = Spin(L"CSpinButton");
    s->SetRange(-50, 50);
    s->SetLimitLength(3);
    Click({70, 35});
    Chord({VK_CONTROL}, 'A');
    // The second minus is refused because it is not in front. The length limit of 3 stops any
    // fourth character.
    Type(L"-7-5");
    EXPECT_EQ(s->GetEditText(), L"-75") << "a minus only in front, three characters";
    Key(VK_RETURN);
    // -75 is below -50, so Enter clamps it.
    EXPECT_EQ(s->GetCurValue(), -50);
    Click(s->UpArrowRect().CenterPoint());  // the plus button on the right
    EXPECT_EQ(s->GetCurValue(), -49);
}

TEST_F(ControlTest, TabsSelectTheirPages) {
    auto* tabs = static_cast<MTabCtrl*>(
        dlg.CreateControl(L"MTabCtrl", 60, CRect(10, 10, 310, 40), L"", 1, 1));
    auto* layout = static_cast<MTabLayout*>(
        dlg.CreateControl(L"MTabLayout", 61, CRect(10, 40, 310, 200), L"", 1, 1));
    tabs->SetTabWidth(100);
    // Three tabs 100 pixels wide span x 10..310. Each gets a page added with an empty rect, which
    // the layout then sizes.
    for (const wchar_t* t : {L"Keys", L"Light", L"Music"}) {
        tabs->AddTab(t);
        layout->AddPage(new Probe(layout, 0, CRect()));
    }
    tabs->SetTabLayout(layout);
    EXPECT_EQ(layout->GetCurPage(), 0);
    EXPECT_EQ(layout->GetPage(1)->IsVisible(), 0);
    EXPECT_EQ(layout->GetPage(2)->GetRect(), CRect(10, 40, 310, 200)) << "pages fill the layout";
    // x 250 falls in the third tab (210..310), so index 2.
    Click({250, 25});
    EXPECT_EQ(tabs->GetCurSel(), 2);
    EXPECT_EQ(layout->GetCurPage(), 2);
    EXPECT_EQ(layout->GetPage(2)->IsVisible(), 1);
    EXPECT_EQ(layout->GetPage(0)->IsVisible(), 0);
    Key(VK_LEFT);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    // One code 2 notification per selection change: the click and the Left key.
    EXPECT_EQ(Codes(60), (std::vector<unsigned>{2, 2}));
    EXPECT_TRUE(tabs->DeleteTab(0));
    // Deleting the tab before the selection shifts the selection from 1 to 0, so it stays on the
    // same tab.
    EXPECT_EQ(tabs->GetCurSel(), 0) << "still on Light";
    EXPECT_EQ(tabs->GetTabText(0), L"Light");
}

TEST_F(ControlTest, RichEditTakesTextScrollsAndAnswersMessages) {
    auto* rich = static_cast<MRichEdit*>(
        dlg.CreateControl(L"MRichEdit", 62, CRect(10, 10, 210, 70), L"", 1, 1));
    Click({100, 40});
    // Six lines do not fit in the 60-pixel-tall control, so the vertical bar appears and the view
    // scrolls.
    for (int i = 0; i < 6; ++i) {
        Type(L"line");
        Key(VK_RETURN);
    }
    EXPECT_EQ(rich->GetEditText(), L"line\nline\nline\nline\nline\nline\n");
    EXPECT_TRUE(rich->GetScrollVertical()->IsVisible()) << "taller than the panel";
    EXPECT_GT(rich->GetEditor()->GetScrollPosY(), 0) << "the caret's line is in view";
    EXPECT_EQ(Codes(62).back(), 26u) << "changes come with the rich edit's id";

    LRESULT r = 0;
    // TxSendMessage returns 0 when it handles a message and puts the message's result in r.
    EXPECT_EQ(rich->TxSendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"hello"), &r), 0);
    // Selecting 1..3 in "hello" takes "el", which the next call replaces to give "hELlo".
    EXPECT_EQ(rich->TxSendMessage(EM_SETSEL, 1, 3, &r), 0);
    EXPECT_EQ(rich->TxSendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"EL"), &r), 0);
    wchar_t buf[4];
    // A buffer of 4 characters holds 3 plus the terminator, so "hEL" is copied and r counts 3.
    EXPECT_EQ(rich->TxSendMessage(WM_GETTEXT, 4, reinterpret_cast<LPARAM>(buf), &r), 0);
    EXPECT_EQ(std::wstring(buf), L"hEL") << "cut to the buffer";
    EXPECT_EQ(r, 3);
    rich->TxSendMessage(WM_GETTEXTLENGTH, 0, 0, &r);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(rich->TxSendMessage(0x9999, 0, 0, &r), 1) << "unknown messages are declined";
    // Setting the text replaced the six lines with one short line, so the bar hides again.
    EXPECT_FALSE(rich->GetScrollVertical()->IsVisible());
}

TEST_F(ControlTest, EditExIsAOneLineField) {
    auto* ex = static_cast<MRichEdit*>(
        dlg.CreateControl(L"MEditEx", 63, CRect(10, 10, 210, 40), L"", 1, 1));
    // This is the only control in the dialog, so Tab puts the focus in it.
    Tab();
    Type(L"name");
    Key(VK_RETURN);
    EXPECT_EQ(ex->GetEditText(), L"name");
    EXPECT_EQ(Codes(63).back(), 30u) << "Enter is reported, not typed";
}

TEST_F(ControlTest, ChartScalesItsAxisAndDrawsItsSeries) {
    auto* chart = new CChartCtrl(&dlg, 64, CRect(0, 0, 300, 200));
    Add(chart);
    // AddSeries returns an index, which SetSeriesData and PointOf then take.
    int bars = chart->AddSeries(L"Keys", CChartCtrl::Bar, 0xFF3060D0);
    int line = chart->AddSeries(L"Trend", CChartCtrl::Line, 0xFFD03030);
    chart->SetSeriesData(bars, {3, 7, 13});
    chart->SetSeriesData(line, {2, 4, 6});
    // The largest value, 13, gives a top of 20 and the axis starts at 0.
    EXPECT_EQ(chart->GetValueRange(), (std::pair<double, double>{0, 20})) << "13 rounds to 20";
    CPoint top = chart->PointOf(bars, 2);
    CRect plot = chart->GetPlotRect();
    // The point for value 13 sits 13/20 of the plot height above the bottom, within a pixel.
    EXPECT_NEAR(top.y, plot.bottom - plot.Height() * 13 / 20, 1);
    // Low in the third bar, left of its centre (the line passes higher).
    EXPECT_TRUE(Near(Pixel(top.x - 10, (top.y + 3 * plot.bottom) / 4), 0x3060D0));
    chart->SetSeriesData(bars, {-5, 5});
    EXPECT_EQ(chart->GetValueRange().first, -5);
    // An explicit range replaces the one derived from the data.
    chart->SetValueRange(0, 100);
    EXPECT_EQ(chart->GetValueRange(), (std::pair<double, double>{0, 100}));

    chart->ClearSeries();
    int pie = chart->AddSeries(L"Share", CChartCtrl::Pie, 0xFF20A040);
    // The second value is 0, so the first takes the whole pie. The probe 10 pixels below the
    // centre must show its colour.
    chart->SetSeriesData(pie, {1, 0});
    CRect p = chart->GetPlotRect();
    EXPECT_TRUE(Near(Pixel((p.left + p.right) / 2, (p.top + p.bottom) / 2 + 10), 0x20A040))
        << "one value fills the pie";
}

TEST_F(UiTest, ImageListSplitsAndDrawsFrames) {
    WritePng("icons.png", 30, 10, 0xFF00FF00);
    MImageList list;
    // Add returns the new image's index, here 0. The 30 x 10 file is split into 3 frames of 10 x
    // 10.
    EXPECT_EQ(list.Add(L"icons.png", 3), 0);
    // A missing file adds nothing and returns -1, so the count stays 1.
    EXPECT_EQ(list.Add(L"missing.png"), -1);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetImageSize(0), CSize(10, 10));
    EXPECT_EQ(list.GetFrameCount(0), 3);
    auto dc = DC::CreateImage(10, 10, 0, 0);
    // Frame 7 does not exist out of 3, and it is clamped rather than refused.
    EXPECT_TRUE(list.Draw(dc.get(), 0, CRect(0, 0, 10, 10), 7)) << "a frame out of range clamps";
    // Image index 4 does not exist, and unlike a frame index it is refused.
    EXPECT_FALSE(list.Draw(dc.get(), 4, CRect(0, 0, 10, 10)));
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
}  // namespace VKUI::test
