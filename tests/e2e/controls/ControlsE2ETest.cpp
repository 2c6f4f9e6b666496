// The standard controls on a real X server under a window manager, driven as a user would
// with xdotool: typing "Profile 配置" into an edit field, copying and pasting between two
// fields and from another X client, and a combo box opened, chosen by keyboard and closed by
// a click outside it. A screenshot of each step is kept as a test artifact.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "XClient.h"
#include "vkui/controls/CComboBoxWnd.h"
#include "vkui/controls/MComboBox.h"
#include "vkui/controls/MEdit.h"
#include "vkui/core/MDialog.h"
#include "vkui/core/TextUtil.h"
#include "vkui/platform/Platform.h"

namespace VKUI {
namespace {

template <typename Pred>
bool PumpUntil(Pred pred, int ms) {
    Platform& p = Platform::Get();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        MSG msg;
        while (p.PeekMessageW(msg))
            p.DispatchMessageW(msg);
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
}

// Runs xdotool in the background and keeps the toolkit's loop running until it is done, so
// each key reaches the program while it is held, as it would from a person's hands.
bool Xdo(const std::string& args) {
    static int serial = 0;
    std::string done =
        "/tmp/controls_e2e_xdo_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
    std::string cmd = "(xdotool " + args + "; echo $? > '" + done + "') &";
    if (std::system(cmd.c_str()) != 0)
        return false;
    bool finished = PumpUntil([&] { return access(done.c_str(), F_OK) == 0; }, 20000);
    PumpFor(100);
    std::string status;
    if (std::FILE* f = std::fopen(done.c_str(), "r")) {
        char buf[16] = {};
        if (std::fgets(buf, sizeof buf, f))
            status = buf;
        std::fclose(f);
        std::remove(done.c_str());
    }
    return finished && status.rfind("0", 0) == 0;
}

// Ctrl held while keys are pressed, with the pauses of a person's hands.
bool CtrlKeys(const std::string& keys) {
    std::string seq = "keydown ctrl sleep 0.1";
    for (char k : keys)
        seq += std::string(" key ") + k + " sleep 0.1";
    return Xdo(seq + " keyup ctrl");
}

void Shot(const std::string& name) {
    const char* dir = std::getenv("VKUI_ARTIFACT_DIR");
    std::string path = std::string(dir && *dir ? dir : ".") + "/controls_e2e_" + name + ".png";
    std::string cmd = "import -display \"$DISPLAY\" -window root '" + path + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

class FormDialog : public MDialog {
public:
    void InitUI(CRect) override {
        SetBackColor(RGB(246, 246, 246), RGB(160, 160, 160));
        first = static_cast<MEdit*>(CreateControl(L"MEdit", 35, CRect(20, 20, 300, 52), L"", 1, 1));
        first->SetTipInfo(L"Please enter macro name");
        second =
            static_cast<MEdit*>(CreateControl(L"MEdit", 36, CRect(20, 70, 300, 102), L"", 1, 1));
        combo = static_cast<MComboBox*>(
            CreateControl(L"MComboBox", 37, CRect(20, 120, 200, 150), L"", 1, 1));
        for (const wchar_t* item : {L"Breathing", L"Spectrum", L"Ripples", L"Launch"})
            combo->AddItem(item);
        combo->SetCurSel(0);
    }
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long) override {
        if (id == 37 && code == 2)
            picks.push_back(wParam);
        return 0;
    }
    CPoint Screen(const MControl* c, int dx = 0) const {
        CRect r = c->GetRect();
        return ClientToScreen(CPoint((r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2));
    }
    MEdit* first = nullptr;
    MEdit* second = nullptr;
    MComboBox* combo = nullptr;
    std::vector<unsigned> picks;
};

std::string At(CPoint p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

class ControlsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through run_with_xvfb.sh";
        ASSERT_STREQ(Platform::Get().Name(), "x11");
        ASSERT_TRUE(e2e_controls::WindowManagerRunning()) << "run through with_openbox.sh";
        ASSERT_TRUE(dlg.Create(nullptr, L"Controls", 0x96000000, 0, CRect(200, 150, 540, 450)));
        dlg.ShowWindow(SW_SHOW);
        HWND h = dlg.GetSafeHwnd();
        ASSERT_TRUE(PumpUntil([&] { return Platform::Get().PaintCount(h) > 0; }, 5000));
        PumpFor(300);  // the window manager maps and focuses the dialog
    }
    void ClickAt(CPoint p) { ASSERT_TRUE(Xdo("mousemove " + At(p) + " sleep 0.1 click 1")); }
    FormDialog dlg;
};

TEST_F(ControlsE2E, TypingCopyAndPasteInEditFields) {
    // The Chinese characters get keys of their own, as on a keyboard layout that has them.
    e2e_controls::KeysymBinding keys({"U914D", "U7F6E"});
    ClickAt(dlg.Screen(dlg.first));
    ASSERT_TRUE(PumpUntil([&] { return dlg.first->IsEditFocused() != 0; }, 3000));
    const std::wstring typed = L"Profile 配置";
    ASSERT_TRUE(Xdo("type --delay 40 '" + ToUtf8(typed) + "'"));
    EXPECT_TRUE(PumpUntil([&] { return dlg.first->GetEditText() == typed; }, 5000))
        << "typed: " << ToUtf8(dlg.first->GetEditText());
    Shot("1_typed");

    // Copy from the first field, paste into the second.
    ASSERT_TRUE(CtrlKeys("ac"));
    PumpFor(300);
    ClickAt(dlg.Screen(dlg.second));
    ASSERT_TRUE(PumpUntil([&] { return dlg.second->IsEditFocused() != 0; }, 3000));
    ASSERT_TRUE(CtrlKeys("v"));
    EXPECT_TRUE(PumpUntil([&] { return dlg.second->GetEditText() == typed; }, 5000))
        << "pasted: " << ToUtf8(dlg.second->GetEditText());
    Shot("2_pasted");

    // Text another program holds on the clipboard.
    const std::string foreign = "from another client 模式";
    e2e_controls::ForeignSelection owner("CLIPBOARD", foreign);
    ASSERT_TRUE(owner.Owning());
    ASSERT_TRUE(CtrlKeys("av"));
    EXPECT_TRUE(PumpUntil([&] { return ToUtf8(dlg.second->GetEditText()) == foreign; }, 5000))
        << "pasted: " << ToUtf8(dlg.second->GetEditText());
    Shot("3_foreign_paste");
}

TEST_F(ControlsE2E, ComboOpensChoosesByKeyboardAndClosesOnAClickOutside) {
    ClickAt(dlg.Screen(dlg.combo));
    ASSERT_TRUE(PumpUntil([&] { return dlg.combo->GetDropDown() != nullptr; }, 3000));
    HWND popup = dlg.combo->GetDropDown()->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return Platform::Get().PaintCount(popup) > 0; }, 3000));
    PumpFor(200);
    Shot("4_combo_open");
    ASSERT_TRUE(Xdo("key --delay 80 Down Down Return"));
    EXPECT_TRUE(PumpUntil([&] { return !dlg.combo->IsDropDownOpen(); }, 3000));
    EXPECT_EQ(dlg.combo->GetCurSel(), 2);
    EXPECT_EQ(dlg.picks, (std::vector<unsigned>{2}));
    Shot("5_combo_chosen");

    ClickAt(dlg.Screen(dlg.combo));
    ASSERT_TRUE(PumpUntil([&] { return dlg.combo->IsDropDownOpen(); }, 3000));
    popup = dlg.combo->GetDropDown()->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return Platform::Get().PaintCount(popup) > 0; }, 3000));
    ASSERT_TRUE(Xdo("key --delay 80 Down"));
    PumpFor(200);
    ClickAt(dlg.ClientToScreen(CPoint(300, 250)));  // an empty spot of the dialog
    EXPECT_TRUE(PumpUntil([&] { return !dlg.combo->IsDropDownOpen(); }, 3000));
    EXPECT_FALSE(Platform::Get().IsWindow(popup));
    EXPECT_EQ(dlg.combo->GetCurSel(), 2) << "closing without a pick changes nothing";
    EXPECT_EQ(dlg.picks.size(), 1u);
    Shot("6_combo_closed");
}

}  // namespace
}  // namespace VKUI
