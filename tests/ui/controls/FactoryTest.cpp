// Every standard control the factory knows is made by name, in a dialog and (where allowed)
// in a panel, with the arguments the name takes.
#include "ControlsFixture.h"
#include "vkui/controls/MPanel.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI::test {
namespace {

// One row per factory name. The fields say what the test expects when that name is used, first in
// the dialog and then in a panel.
struct FactoryCase {
    const wchar_t* name;
    // This usually matches the name but not always: CRadioButton reports RadioButton and
    // CSelectButton reports RadioButtonEx.
    const wchar_t* className;  // what the control calls itself
    // This is whether MPanel::CreateControl returns a control for the name. Rows with false are
    // made only by the dialog.
    bool inPanel;
    // The title is checked only when this is true and the control is also an MControlFont.
    bool takesTitle;
    bool forcedEnabled;  // the factory passes 1 whatever p2 says
};

const FactoryCase kCases[] = {
    {L"MText", L"MText", true, true, false},
    {L"MPicture", L"MPicture", true, false, false},
    {L"CPhotoFrame", L"CPhotoFrame", true, false, false},
    {L"CSliderPicture", L"CSliderPicture", true, false, false},
    {L"CGifPicture", L"CGifPicture", true, false, false},
    {L"MProgress", L"MProgress", true, false, false},
    {L"MSlider", L"MSlider", true, false, false},
    {L"MLevelCtrl", L"MLevelCtrl", true, false, false},
    {L"MButton", L"MButton", true, true, false},
    {L"CImageButton", L"CImageButton", true, true, false},
    {L"CTextButton", L"CTextButton", true, true, false},
    {L"CCheckButton", L"CCheckButton", true, true, false},
    {L"CRadioButton", L"RadioButton", true, true, false},
    {L"CSelectButton", L"RadioButtonEx", true, true, false},
    {L"CColorButton", L"ColorButton", true, false, false},
    {L"MSpinButton", L"MSpinButton", true, false, false},
    {L"CSpinButton", L"CSpinButton", true, false, false},
    {L"CIconButton", L"IconButton", true, true, false},
    {L"CTimerButton", L"CTimerButton", true, true, false},
    {L"CHelpButton", L"CHelpButton", true, true, false},
    {L"MEdit", L"MEdit", true, true, false},
    {L"MRichEdit", L"MRichEdit", true, true, false},
    {L"MEditEx", L"MEditEx", true, true, false},
    {L"MComboBox", L"MComboBox", true, false, false},
    {L"MTabCtrl", L"MTabCtrl", true, false, false},
    {L"MTabLayout", L"MTabLayout", true, false, false},
    {L"MComboBoxEdit", L"MComboBoxEdit", true, false, false},
    {L"CComboBoxList", L"CComboBoxList", false, false, true},
    {L"TextCheckButton", L"TextCheckButton", false, true, true},
    {L"CTextArea", L"CTextArea", false, true, true},
    {L"CGDIText", L"CGDIText", false, true, false},
    {L"GDIButton", L"GDIButton", false, true, true},
    {L"CGDITextButton", L"CGDITextButton", false, true, true},
    {L"CGDICheckButton", L"CGDICheckButton", false, true, true},
    {L"MoveShowText", L"MoveShowText", false, true, true},
    {L"SingleImageButton", L"SingleImageButton", false, true, true},
    {L"ResetButton", L"ResetButton", false, true, true},
};

// Narrows each wide character by plain truncation. This is enough for the ASCII names in kCases,
// which gtest needs as alphanumeric parameter names.
std::string Name(const wchar_t* w) {
    return std::string(w, w + std::wcslen(w));
}

class FactoryTest : public ControlTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(FactoryTest, MakesTheClassWithItsArguments) {
    const FactoryCase& c = GetParam();
    // p1 and p2 are both 0 here, so the visible flag is off and the enabled flag asks for
    // disabled. Only rows with forcedEnabled are expected to come out enabled anyway.
    MControl* made = dlg.CreateControl(c.name, 80, CRect(10, 10, 110, 40), L"Title", 0, 0);
    ASSERT_NE(made, nullptr) << "registered";
    EXPECT_EQ(std::wstring(made->GetClassNameW()), c.className);
    EXPECT_EQ(made->IsVisible(), 0) << "p1 is the visible flag";
    EXPECT_EQ(made->GetManager(), &pm());
    if (c.forcedEnabled) {
        EXPECT_EQ(made->IsEnabled(), 1);
    }
    // Not every control is an MControlFont. The cast filters those out, so rows that take a title
    // but lack a font base still pass.
    if (auto* f = dynamic_cast<MControlFont*>(made); f && c.takesTitle) {
        EXPECT_EQ(f->GetControlTitle(), L"Title");
    }

    auto* panel = new MPanel(&dlg, 81, CRect(0, 0, 200, 200));
    Add(panel);
    // Here p1 and p2 are 1. Only whether the result is null is compared, against the row's
    // inPanel.
    MControl* inPanel = panel->CreateControl(c.name, 82, CRect(10, 10, 50, 30), L"", 1, 1);
    EXPECT_EQ(inPanel != nullptr, c.inPanel);
}

// The registered name becomes the test name, so a failure reads as
// Names/FactoryTest.MakesTheClassWithItsArguments/MText.
INSTANTIATE_TEST_SUITE_P(Names, FactoryTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FactoryCase>& i) {
                             return Name(i.param.name);
                         });

}  // namespace
}  // namespace VKUI::test
