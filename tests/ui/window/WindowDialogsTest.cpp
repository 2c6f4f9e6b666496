// The window's message boxes and menus on the headless backend (virtual clock): the
// information message closes itself after two seconds and a new text restarts them, the
// confirmation answers OK only for "OK" and lays out for both languages, and the profile menu
// offers profile E only where the keyboard has it.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "app/device/DeviceModel.h"
#include "app/ui/MainMenus.h"
#include "app/ui/dialogs/ResetMsgBoxDlg.h"
#include "app/ui/dialogs/VekoraMsgBox.h"
#include "app/ui/dialogs/VekoraMsgBox2.h"
#include "vkui/controls/MText.h"
#include "vkui/platform/headless/HeadlessPlatform.h"

namespace VKUI::test {
namespace {

using vekora::DeviceModel;

// Creates and shows an 800 x 600 owner before each test. The owner is destroyed before
// UiTest::TearDown uninstalls the backend.
class WindowDialogsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ownerWindow = std::make_unique<TestDialog>();
        ASSERT_TRUE(Owner().CreateAt(800, 600));
        Owner().ShowWindow(SW_SHOW);
        platform->Pump();
    }
    void TearDown() override {
        ownerWindow.reset();  // while the test's backend still exists
        UiTest::TearDown();
    }
    // Moves the virtual clock on, then pumps twice so that anything posted while the first pump
    // handles a due timer is also handled before the test checks.
    void Advance(int ms) {
        platform->AdvanceTime(ms);
        platform->Pump();
        platform->Pump();
    }
    TestDialog& Owner() { return *ownerWindow; }
    std::unique_ptr<TestDialog> ownerWindow;
};

// The width comes from the constructor argument and the height is fixed at 50; control 31 holds
// the text. 1990 ms is still open and 2010 ms is closed, so the close falls between them.
TEST_F(WindowDialogsTest, AnInformationMessageClosesItselfAfterTwoSeconds) {
    vekora::VekoraMsgBox box(L"Set Successful!", 260);
    ASSERT_TRUE(box.Show(Owner().GetSafeHwnd()));
    platform->Pump();
    EXPECT_EQ(box.GetWindowRect().Width(), 260);
    EXPECT_EQ(box.GetWindowRect().Height(), 50);
    auto* text = dynamic_cast<MText*>(box.GetControl(31));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text->GetTitle()), L"Set Successful!");

    Advance(1990);
    EXPECT_TRUE(box.IsOpen()) << "still shown before the two seconds are over";
    Advance(20);
    EXPECT_FALSE(box.IsOpen());
}

// The new text at 1500 ms restarts the count, so the box is open at 3000 ms and closed at 3600 ms,
// after 1500 + 2000.
TEST_F(WindowDialogsTest, ANewMessageReplacesTheTextAndRestartsTheTwoSeconds) {
    vekora::VekoraMsgBox box(L"Device connected!", 260);
    ASSERT_TRUE(box.Show(Owner().GetSafeHwnd()));
    Advance(1500);
    box.SetText(L"Set Successful!");
    Advance(1500);
    ASSERT_TRUE(box.IsOpen()) << "the second message gets its own two seconds";
    EXPECT_EQ(std::wstring(dynamic_cast<MText*>(box.GetControl(31))->GetTitle()),
              L"Set Successful!");
    Advance(600);
    EXPECT_FALSE(box.IsOpen());
}

// After ten seconds the box is still there. Its close button 33 sits 20 pixels in from the right
// edge of the 360-wide box, and the 33/2 pair below is the same click notification this file uses
// for buttons.
TEST_F(WindowDialogsTest, AnErrorMessageStaysUntilClosed) {
    vekora::VekoraMsgBox2 box(L"No file chooser", 360);
    ASSERT_TRUE(box.Show(Owner().GetSafeHwnd()));
    Advance(10000);
    ASSERT_TRUE(platform->IsWindow(box.GetSafeHwnd())) << "an error does not close by itself";
    EXPECT_EQ(box.GetWindowRect().Height(), 159);
    ASSERT_NE(box.GetControl(33), nullptr);
    EXPECT_EQ(box.GetControl(33)->GetRect(), CRect(310, 15, 340, 45));
    box.OnMessage(33, 2, 0, 0);  // the close button
    Advance(10);
    EXPECT_FALSE(platform->IsWindow(box.GetSafeHwnd()));
}

// The language values are the Windows locale identifiers for US English (1033) and Simplified
// Chinese (2052). Width is the box width expected for each language.
struct ConfirmCase {
    const char* name;
    int language;
    int width;
};

class ConfirmLayoutTest : public WindowDialogsTest,
                          public ::testing::WithParamInterface<ConfirmCase> {};

// The text is inset 10, a one-pixel line sits at y 85 inset 7, and the buttons 33 and 34 meet at
// w/2: 130 in English and 110 in Chinese.
TEST_P(ConfirmLayoutTest, TheButtonsSplitTheBoxBelowTheLine) {
    vekora::ResetMsgBoxDlg ask(L"Whether to reset all?", GetParam().language);
    const int w = GetParam().width;
    ASSERT_EQ(ask.Width(), w);
    ASSERT_TRUE(
        ask.Create(Owner().GetSafeHwnd(), L"ResetMsgBoxDlg", 0x80000000, 0, CRect(0, 0, w, 120)));
    EXPECT_EQ(ask.GetControl(31)->GetRect(), CRect(10, 40, w - 10, 70));
    EXPECT_EQ(ask.GetControl(32)->GetRect(), CRect(7, 85, w - 7, 86));
    EXPECT_EQ(ask.GetControl(33)->GetRect(), CRect(7, 86, w / 2, 111));
    EXPECT_EQ(ask.GetControl(34)->GetRect(), CRect(w / 2, 86, w - 7, 111));
}

INSTANTIATE_TEST_SUITE_P(Languages, ConfirmLayoutTest,
                         ::testing::Values(ConfirmCase{"English", 1033, 260},
                                           ConfirmCase{"Chinese", 2052, 220}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    // key is used only when control is 0.
    unsigned control;  // 0: a key instead
    unsigned key;
    bool confirmed;
};

class ConfirmAnswerTest : public WindowDialogsTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConfirmAnswerTest, OnlyOkConfirms) {
    vekora::ResetMsgBoxDlg ask(L"Whether to reset all?", 1033);
    const AnswerCase c = GetParam();
    // The answer is given from inside the box's own loop, as the user's click would be.
    platform->PostTask([&] {
        if (c.control)
            ask.OnMessage(c.control, 2, 0, 0);
        else
            ask.OnKeyDown(c.key, 1, 0);
    });
    EXPECT_EQ(ask.Ask(Owner().GetSafeHwnd()), c.confirmed);
}

// Button 34, the right-hand one in the layout, confirms; 33 does not. Enter (0x0D) confirms and
// Escape (0x1B) does not.
INSTANTIATE_TEST_SUITE_P(Answers, ConfirmAnswerTest,
                         ::testing::Values(AnswerCase{"Ok", 34, 0, true},
                                           AnswerCase{"Cancel", 33, 0, false},
                                           AnswerCase{"Enter", 0, 0x0D, true},
                                           AnswerCase{"Escape", 0, 0x1B, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProfileMenuCase {
    const char* name;
    DeviceModel model;
    std::size_t entries;
};

class ProfileMenuTest : public WindowDialogsTest,
                        public ::testing::WithParamInterface<ProfileMenuCase> {};

TEST_P(ProfileMenuTest, ProfileEOnlyWhereTheKeyboardHasIt) {
    // Items are read from index 1. Item 5 must exist exactly when the model has five entries.
    auto menu = vekora::OpenProfileMenu(Owner(), CRect(500, 30, 654, 62), GetParam().model);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetItems().size(), GetParam().entries);
    EXPECT_EQ(std::wstring(menu->GetItem(1)->GetTitle()), L"Profile A");
    EXPECT_EQ(menu->GetItem(5) != nullptr, GetParam().entries == 5);
}

// Only K61SE and K87SingleLight list the fifth profile.
INSTANTIATE_TEST_SUITE_P(Models, ProfileMenuTest,
                         ::testing::Values(ProfileMenuCase{"K61", DeviceModel::K61, 4},
                                           ProfileMenuCase{"K68", DeviceModel::K68, 4},
                                           ProfileMenuCase{"K61SE", DeviceModel::K61SE, 5},
                                           ProfileMenuCase{"K87SingleLight",
                                                           DeviceModel::K87SingleLight, 5},
                                           ProfileMenuCase{"K98Rgb", DeviceModel::K98Rgb, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace VKUI::test
