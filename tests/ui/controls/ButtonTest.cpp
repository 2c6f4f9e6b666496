// The button family: notifications by mouse and keyboard, state pictures at 1x and 2x,
// groups, the focus mark, the timer button.
#include "ControlsFixture.h"
#include "vkui/controls/CCheckButton.h"
#include "vkui/controls/CColorButton.h"
#include "vkui/controls/CRadioButton.h"
#include "vkui/controls/CTimerButton.h"
#include "vkui/controls/MButton.h"
#include "vkui/controls/NewColorButton.h"

namespace VKUI::test {
namespace {

// Tests the button controls, created by class name through the dialog's control factory.
// NotifyTest performs one user action per case and compares the notification codes recorded for
// control 20 through Codes. PictureTest writes a strip of solid colour frames with WriteStrip and
// checks that a sampled pixel shows the frame for the control's state, at scale 1 and at scale 2.
// Further tests cover check toggling, hot keys, radio and colour-swatch groups, the look of a
// button with a missing picture, the keyboard focus mark, the timer button's pulse and
// NewColorButton's text colours per state. kRect is the default button, kInside a point in it and
// kOutside a point well outside it.
const CRect kRect(20, 20, 140, 50);
const CPoint kInside(80, 35);
const CPoint kOutside(300, 200);

// The three focused actions reach the control with Tab first; SpaceUnfocused only hovers it.
enum class Action {
    Click,
    PressReleaseOutside,
    PressOnly,
    DisabledClick,
    SpaceFocused,
    EnterFocused,
    SpaceUnfocused,
    ShiftSpaceFocused
};

// codes is the exact sequence expected for control 20, empty when nothing may be sent.
struct NotifyCase {
    const char* name;
    const wchar_t* className;
    Action action;
    std::vector<unsigned> codes;
};

class NotifyTest : public ControlTest, public ::testing::WithParamInterface<NotifyCase> {};

TEST_P(NotifyTest, SendsItsCodes) {
    const NotifyCase& c = GetParam();
    MControl* control = dlg.CreateControl(c.className, 20, kRect, L"Button", 1, 1);
    ASSERT_NE(control, nullptr) << "registered with the factory";
    Add(new Probe(&dlg, 21, CRect(200, 20, 260, 50)));  // somewhere else to hold the focus
    switch (c.action) {
        case Action::Click:
            Click(kInside);
            break;
        case Action::PressReleaseOutside:
            Down(kInside);
            Move(kOutside);
            Up(kOutside);
            break;
        case Action::PressOnly:
            Down(kInside);
            break;
        case Action::DisabledClick:
            control->SetEnabled(0);
            Click(kInside);
            break;
        case Action::SpaceFocused:
        case Action::EnterFocused:
        case Action::ShiftSpaceFocused:
            Tab();
            ASSERT_EQ(pm().GetFocusControl(), control);
            // Shift is pressed only for ShiftSpaceFocused, so that case delivers Space with Shift
            // held. The KeyUp and Pump afterwards run for all three keyboard actions.
            if (c.action == Action::ShiftSpaceFocused)
                platform->KeyDown(VK_SHIFT);
            Key(c.action == Action::EnterFocused ? VK_RETURN : VK_SPACE, U' ');
            platform->KeyUp(VK_SHIFT);
            platform->Pump();
            break;
        case Action::SpaceUnfocused:
            Move(kInside);  // hovered, but the focus is elsewhere
            Key(VK_SPACE, U' ');
            break;
    }
    EXPECT_EQ(Codes(20), c.codes);
}

// Plain buttons send 1 on press and 2 on a release inside; a release outside leaves only 1, and
// disabled, Shift+Space or unfocused Space send nothing. Check-like buttons (check, radio, select)
// send only 2 on a click and 7 on Space or Enter, and nothing when the press is released outside.
const NotifyCase kNotifyCases[] = {
    {"ButtonClick", L"MButton", Action::Click, {1, 2}},
    {"ButtonPressThenReleaseOutside", L"MButton", Action::PressReleaseOutside, {1}},
    {"ButtonPressOnly", L"MButton", Action::PressOnly, {1}},
    {"ButtonDisabled", L"MButton", Action::DisabledClick, {}},
    {"ButtonSpace", L"MButton", Action::SpaceFocused, {1, 2}},
    {"ButtonEnter", L"MButton", Action::EnterFocused, {1, 2}},
    {"ButtonShiftSpace", L"MButton", Action::ShiftSpaceFocused, {}},
    {"ButtonSpaceWithoutFocus", L"MButton", Action::SpaceUnfocused, {}},
    {"ImageButtonClick", L"CImageButton", Action::Click, {1, 2}},
    {"ImageButtonReleaseOutside", L"CImageButton", Action::PressReleaseOutside, {1}},
    {"SingleImageButtonClick", L"SingleImageButton", Action::Click, {1, 2}},
    {"TextButtonClick", L"CTextButton", Action::Click, {1, 2}},
    {"GdiButtonClick", L"GDIButton", Action::Click, {1, 2}},
    {"GdiTextButtonClick", L"CGDITextButton", Action::Click, {1, 2}},
    {"ResetButtonSpace", L"ResetButton", Action::SpaceFocused, {1, 2}},
    {"IconButtonClick", L"CIconButton", Action::Click, {1, 2}},
    {"TimerButtonClick", L"CTimerButton", Action::Click, {1, 2}},
    {"HelpButtonReleaseOutside", L"CHelpButton", Action::PressReleaseOutside, {1}},
    {"ColorButtonClick", L"CColorButton", Action::Click, {1, 2}},
    {"CheckClick", L"CCheckButton", Action::Click, {2}},
    {"CheckPressThenReleaseOutside", L"CCheckButton", Action::PressReleaseOutside, {}},
    {"CheckDisabled", L"CCheckButton", Action::DisabledClick, {}},
    {"CheckSpace", L"CCheckButton", Action::SpaceFocused, {7}},
    {"CheckEnter", L"CCheckButton", Action::EnterFocused, {7}},
    {"CheckSpaceWithoutFocus", L"CCheckButton", Action::SpaceUnfocused, {}},
    {"GdiCheckClick", L"CGDICheckButton", Action::Click, {2}},
    {"TextCheckClick", L"TextCheckButton", Action::Click, {2}},
    {"RadioClick", L"CRadioButton", Action::Click, {2}},
    {"RadioSpace", L"CRadioButton", Action::SpaceFocused, {7}},
    {"SelectClick", L"CSelectButton", Action::Click, {2}},
};

INSTANTIATE_TEST_SUITE_P(Family, NotifyTest, ::testing::ValuesIn(kNotifyCases),
                         [](const ::testing::TestParamInfo<NotifyCase>& i) {
                             return std::string(i.param.name);
                         });

// A click checks the box, and Space on the focused box unchecks it and sends 7 with the new state
// in lParam. While disabled, SetCheck returns 0 and changes nothing; once enabled, it returns 1.
// Inspect then reports the check state and the text.
TEST_F(ControlTest, CheckToggleTellsTheNewStateAndSetCheckIsRefusedWhileDisabled) {
    auto* box = static_cast<CCheckButton*>(
        dlg.CreateControl(L"CCheckButton", 20, kRect, L"Record Keyboard", 1, 1));
    Click(kInside);
    EXPECT_EQ(box->GetCheck(), 1);
    Tab();
    Key(VK_SPACE, U' ');
    EXPECT_EQ(box->GetCheck(), 0);
    ASSERT_EQ(dlg.notifications.back().code, 7u);
    EXPECT_EQ(dlg.notifications.back().lParam, 0) << "code 7 carries the new check";
    box->SetEnabled(0);
    EXPECT_EQ(box->SetCheck(1), 0);
    EXPECT_EQ(box->GetCheck(), 0);
    box->SetEnabled(1);
    EXPECT_EQ(box->SetCheck(1), 1);
    MControl::InspectState state;
    box->Inspect(state);
    EXPECT_EQ(state.checked, 1);
    EXPECT_EQ(state.text, L"Record Keyboard");
}

// Both hot keys are plain keys (modifier 0). With SetKeyNotify(1) the button's key only reports
// code 14, with no click codes, while the check box's key toggles it and sends 7.
TEST_F(ControlTest, HotKeyIsReportedButClicksOnlyACheckBox) {
    auto* button = static_cast<MButton*>(dlg.CreateControl(L"MButton", 20, kRect, L"B", 1, 1));
    auto* box = static_cast<CCheckButton*>(
        dlg.CreateControl(L"CCheckButton", 22, CRect(20, 60, 140, 90), L"C", 1, 1));
    button->SetHotKey('K', 0);
    button->SetKeyNotify(1);
    box->SetHotKey('L', 0);
    Key('K', U'k');
    EXPECT_EQ(Codes(20), (std::vector<unsigned>{14}));
    Key('L', U'l');
    EXPECT_EQ(box->GetCheck(), 1);
    EXPECT_EQ(Codes(22), (std::vector<unsigned>{7}));
}

// Checking a radio button unchecks only the buttons with the same group name. A click on the
// already checked b sends 2 again but leaves it checked, and SetCheck(0) can still clear it.
TEST_F(ControlTest, RadioGroupsKeepOneCheckedPerGroup) {
    auto make = [&](unsigned id, int y, const wchar_t* group) {
        auto* r = static_cast<CRadioButton*>(
            dlg.CreateControl(L"CRadioButton", id, CRect(20, y, 140, y + 20), L"R", 1, 1));
        r->SetGroupName(group);
        return r;
    };
    CRadioButton* a = make(30, 20, L"one");
    CRadioButton* b = make(31, 50, L"one");
    CRadioButton* other = make(32, 80, L"two");
    other->SetCheck(1);
    Click({50, 30});
    EXPECT_EQ(a->GetCheck(), 1);
    Click({50, 60});
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(other->GetCheck(), 1) << "another group is left alone";
    Click({50, 60});
    EXPECT_EQ(b->GetCheck(), 1) << "a click never unchecks a radio button";
    EXPECT_EQ(Codes(31), (std::vector<unsigned>{2, 2}));
    b->SetCheck(0);
    EXPECT_EQ(b->GetCheck(), 0);
}

// Swatches in one group check one at a time, like radios. Code 2's lParam carries the clicked
// swatch's COLORREF, while Pixel reads 0xRRGGBB, so the blue swatch reads 0x0000FF on screen.
TEST_F(ControlTest, SwatchGroupChecksOneAndTellsItsColour) {
    auto make = [&](unsigned id, int x, COLORREF colour) {
        auto* s = static_cast<CColorButton*>(
            dlg.CreateControl(L"CColorButton", id, CRect(x, 20, x + 30, 50), L"", 1, 1));
        s->SetColor(colour);
        s->SetGroupName(L"clr_palette_group");
        return s;
    };
    CColorButton* red = make(40, 20, RGB(255, 0, 0));
    CColorButton* blue = make(41, 60, RGB(0, 0, 255));
    Click({35, 35});
    Click({75, 35});
    EXPECT_EQ(red->GetCheck(), 0);
    EXPECT_EQ(blue->GetCheck(), 1);
    ASSERT_EQ(dlg.notifications.back().code, 2u);
    EXPECT_EQ(static_cast<COLORREF>(dlg.notifications.back().lParam), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(75, 35), 0x0000FFu) << "the swatch shows its colour";
}

// ---- State pictures ----------------------------------------------------------------------

constexpr ARGB kFrames[8] = {0xFFE00000, 0xFF00C000, 0xFF0000E0, 0xFF909090,
                             0xFFE0E000, 0xFFE000E0, 0xFF00E0E0, 0xFF804000};

enum class State { Normal, Hover, Pressed, Disabled };

// frame is the index into kFrames that the sampled pixel must show, and scale is the render scale
// passed to PixelAt.
struct PictureCase {
    std::string name;
    const wchar_t* className;
    bool check;  // an 8-frame check picture, the box drawn beside the text
    bool checked;
    State state;
    int frame;
    double scale;
};

class PictureTest : public ControlTest, public ::testing::WithParamInterface<PictureCase> {};

// Check controls get a 20x20, 8-frame strip, where frames 0–3 are normal, hover, pressed and
// disabled unchecked and 4–7 the same states checked. Buttons get a 50x30, 4-frame strip. The
// alpha byte is masked off before comparing, since the pixel read is RGB only.
TEST_P(PictureTest, ShowsTheFrameOfItsState) {
    const PictureCase& c = GetParam();
    MControlFont* control;
    CPoint sample;
    if (c.check) {
        WriteStrip("img_check.png", 20, 20,
                   {kFrames[0], kFrames[1], kFrames[2], kFrames[3], kFrames[4], kFrames[5],
                    kFrames[6], kFrames[7]});
        control = static_cast<MControlFont*>(
            dlg.CreateControl(c.className, 20, CRect(20, 20, 180, 50), L"Check", 1, 1));
        ASSERT_TRUE(control->SetImage(L"img_check.png", 8));
        sample = {30, 35};  // the box: 20 x 20 at the left, vertically centred
    } else {
        WriteStrip("img_button.png", 50, 30, {kFrames[0], kFrames[1], kFrames[2], kFrames[3]});
        control = static_cast<MControlFont*>(dlg.CreateControl(c.className, 20, kRect, L"", 1, 1));
        ASSERT_TRUE(control->SetImage(L"img_button.png", 4));
        sample = {kRect.left + 12, kRect.top + 10};
    }
    if (c.checked)
        static_cast<CCheckButton*>(control)->SetCheck(1);
    switch (c.state) {
        case State::Normal:
            break;
        case State::Hover:
            Move(kInside);
            break;
        case State::Pressed:
            Down(kInside);
            break;
        case State::Disabled:
            control->SetEnabled(0);
            break;
    }
    EXPECT_TRUE(Near(PixelAt(c.scale, sample.x, sample.y), kFrames[c.frame] & 0xFFFFFF))
        << std::hex << PixelAt(c.scale, sample.x, sample.y);
}

// Builds 32 cases: 16 bases, each at 1x and at 2x, with the suffix At1x or At2x keeping the names
// unique. CHelpButton's pressed state expects frame 1, its hover frame.
std::vector<PictureCase> PictureCases() {
    std::vector<PictureCase> out;
    struct Base {
        const char* name;
        const wchar_t* cls;
        bool check, checked;
        State state;
        int frame;
    };
    const Base bases[] = {
        {"ButtonNormal", L"MButton", false, false, State::Normal, 0},
        {"ButtonHover", L"MButton", false, false, State::Hover, 1},
        {"ButtonPressed", L"MButton", false, false, State::Pressed, 2},
        {"ButtonDisabled", L"MButton", false, false, State::Disabled, 3},
        {"ImageButtonHover", L"CImageButton", false, false, State::Hover, 1},
        {"ImageButtonDisabled", L"CImageButton", false, false, State::Disabled, 3},
        {"HelpButtonPressedShowsHover", L"CHelpButton", false, false, State::Pressed, 1},
        {"CheckNormal", L"CCheckButton", true, false, State::Normal, 0},
        {"CheckHover", L"CCheckButton", true, false, State::Hover, 1},
        {"CheckPressed", L"CCheckButton", true, false, State::Pressed, 2},
        {"CheckDisabled", L"CCheckButton", true, false, State::Disabled, 3},
        {"CheckedNormal", L"CCheckButton", true, true, State::Normal, 4},
        {"CheckedHover", L"CCheckButton", true, true, State::Hover, 5},
        {"CheckedPressed", L"CCheckButton", true, true, State::Pressed, 6},
        {"CheckedDisabled", L"CCheckButton", true, true, State::Disabled, 7},
        {"RadioCheckedHover", L"CRadioButton", true, true, State::Hover, 5},
    };
    for (double scale : {1.0, 2.0})
        for (const Base& b : bases)
            out.push_back({std::string(b.name) + (scale == 1.0 ? "At1x" : "At2x"), b.cls, b.check,
                           b.checked, b.state, b.frame, scale});
    return out;
}

INSTANTIATE_TEST_SUITE_P(States, PictureTest, ::testing::ValuesIn(PictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase>& i) {
                             return i.param.name;
                         });

// SetImage returns 0 for a missing file. The button must still paint something other than the
// white dialog, and pressing it must change that pixel.
TEST_F(ControlTest, MissingPictureDrawsAFallbackInsteadOfNothing) {
    auto* button = static_cast<MButton*>(dlg.CreateControl(L"MButton", 20, kRect, L"", 1, 1));
    EXPECT_EQ(button->SetImage(L"no_such_picture.png", 4), 0);
    pm().Invalidate();
    std::uint32_t normal = Pixel(kRect.left + 10, kRect.top + 10);
    EXPECT_NE(normal, 0xFFFFFFu) << "the button is visible on the white dialog";
    Down(kInside);
    EXPECT_NE(Pixel(kRect.left + 10, kRect.top + 10), normal) << "and shows its pressed state";
}

// edgeA lies 1 px inside A's left edge, where the normal frame 0xE00000 shows until Tab draws a
// focus mark there. Tab moves the focus from A to B and Tab(true) moves it back. A click then
// focuses B without a mark, and moving the pointer away ends the hover, so both edges show the
// normal frame.
TEST_F(ControlTest, KeyboardFocusShowsAMarkThatAClickRemoves) {
    WriteStrip("img_button.png", 50, 30, {kFrames[0], kFrames[1], kFrames[2], kFrames[3]});
    auto* a = static_cast<MButton*>(dlg.CreateControl(L"MButton", 20, kRect, L"", 1, 1));
    auto* b =
        static_cast<MButton*>(dlg.CreateControl(L"MButton", 21, CRect(20, 60, 140, 90), L"", 1, 1));
    a->SetImage(L"img_button.png", 4);
    b->SetImage(L"img_button.png", 4);
    const CPoint edgeA(kRect.left + 1, kRect.top + 15), edgeB(21, 75);
    EXPECT_TRUE(Near(Pixel(edgeA.x, edgeA.y), 0xE00000));
    Tab();
    EXPECT_EQ(pm().GetFocusControl(), a);
    EXPECT_FALSE(Near(Pixel(edgeA.x, edgeA.y), 0xE00000)) << "a focus mark on the edge";
    Tab();
    EXPECT_EQ(pm().GetFocusControl(), b);
    EXPECT_TRUE(Near(Pixel(edgeA.x, edgeA.y), 0xE00000)) << "the mark moved away";
    EXPECT_FALSE(Near(Pixel(edgeB.x, edgeB.y), 0xE00000));
    Tab(true);
    EXPECT_EQ(pm().GetFocusControl(), a);
    Click({80, 75});
    EXPECT_EQ(pm().GetFocusControl(), b);
    Move(kOutside);
    EXPECT_TRUE(Near(Pixel(edgeB.x, edgeB.y), 0xE00000)) << "a click focuses without a mark";
    EXPECT_TRUE(Near(Pixel(edgeA.x, edgeA.y), 0xE00000));
}

// While running, the button shows the pressed frame at 500 ms and the normal frame again at 1000
// ms, and IsPulseOn is still true at 1500 ms. SetRun(0) returns it to the normal frame, and 500 ms
// later it still shows that frame.
TEST_F(ControlTest, TimerButtonPulsesWhileRunning) {
    WriteStrip("img_button.png", 50, 30, {kFrames[0], kFrames[1], kFrames[2], kFrames[3]});
    auto* t = static_cast<CTimerButton*>(dlg.CreateControl(L"CTimerButton", 20, kRect, L"", 1, 1));
    t->SetImage(L"img_button.png", 4);
    CPoint p(kRect.left + 12, kRect.top + 10);
    t->SetRun(1);
    platform->AdvanceTime(500);
    EXPECT_TRUE(Near(Pixel(p.x, p.y), kFrames[2])) << "pressed look in the pulse";
    platform->AdvanceTime(500);
    EXPECT_TRUE(Near(Pixel(p.x, p.y), kFrames[0]));
    platform->AdvanceTime(500);
    platform->Pump();
    EXPECT_TRUE(t->IsPulseOn());
    t->SetRun(0);
    EXPECT_TRUE(Near(Pixel(p.x, p.y), kFrames[0]));
    platform->AdvanceTime(500);
    EXPECT_TRUE(Near(Pixel(p.x, p.y), kFrames[0])) << "stopped: no more pulses";
}

// SetTextButtonColor takes one ARGB per state index, 0 to 3. States 1 and 2 are both given -1, and
// state 3 keeps its alpha 0xFE exactly as given.
TEST_F(ControlTest, NewColorButtonTakesItsTextColoursPerState) {
    auto* b = new NewColorButton(&dlg, 20, kRect, L"Save");
    Add(b);
    b->SetTextButtonColor(0xFF333333, static_cast<ARGB>(-1), static_cast<ARGB>(-1), 0xFE808080);
    EXPECT_EQ(b->GetTextButtonColor(0), 0xFF333333u);
    EXPECT_EQ(b->GetTextButtonColor(1), 0xFFFFFFFFu) << "-1 is opaque white";
    EXPECT_EQ(b->GetTextButtonColor(3), 0xFE808080u);
}

}  // namespace
}  // namespace VKUI::test
