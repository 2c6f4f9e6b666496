/*
 * Runs the key capture popup. Show() creates the window, puts focus on the read-only display, and
 * starts both the KeyCapture and a RawInputSession whose callback forwards each record to
 * OnRawInput. Every keyboard record goes to capture_, and ShowCapture() rewrites the display from
 * capture_.DisplayText() after each change, so the display follows the capture state. Cancel
 * clears the capture and refocuses the display. OK only posts msg::kKeyCaptured to the owner,
 * which then reads Capture() itself. The destructor releases the input session first and then
 * destroys the window if it still exists.
 */
#include "app/ui/dialogs/MenuCustomKeyDlg.h"

#include <cstdio>
#include <tuple>

#include "app/features/text/LocalText.h"
#include "app/ui/MainControls.h"
#include "app/ui/RawInputSession.h"
#include "vkui/controls/MButton.h"
#include "vkui/controls/MEdit.h"
#include "vkui/controls/MText.h"
#include "vkui/core/MRender.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {
constexpr int kPromptTextId = 90;
constexpr int kCancelTextId = 91;
constexpr int kOkTextId = 92;
}  // namespace

MenuCustomKeyDlg::MenuCustomKeyDlg(VKUI::HWND owner) : owner_(owner) {}

MenuCustomKeyDlg::~MenuCustomKeyDlg() {
    // The session owns a callback bound to this dialog, so resetting it first ends that binding
    // before the window is destroyed.
    input_.reset();
    // If Show() failed or the window is already gone, the destroy call is skipped.
    if (GetSafeHwnd() && VKUI::Platform::Get().IsWindow(GetSafeHwnd()))
        DestroyOwnWindow();
}

bool MenuCustomKeyDlg::Show(VKUI::CPoint at) {
    // A failed Create returns false before any capture or input session starts.
    if (!Create(owner_, L"MenuCustomKeyDlg", 0x96000000, 0,
                VKUI::CRect(at.x, at.y, at.x + kWidth, at.y + kHeight)))
        return false;
    ShowWindow(VKUI::SW_SHOW);
    if (VKUI::MControl* display = GetControl(kDisplayId))
        SetFocusControl(display);
    // The session is made only after the window exists, and its callback passes each record to
    // OnRawInput.
    input_ = std::make_unique<RawInputSession>(
        [this](const RawInputRecord& record) { OnRawInput(record); });
    capture_.Start();
    // The display shows the capture's starting text at once, before any key arrives.
    ShowCapture();
    // If the reader cannot start, the dialog stays open and the reason is kept for InputError();
    // Show() still returns true.
    if (!input_->Start()) {
        inputError_ = input_->Error();
        std::fprintf(stderr, "VekoraDriver: keys cannot be captured: %s\n", inputError_.c_str());
    }
    return true;
}

void MenuCustomKeyDlg::InitUI(VKUI::CRect client) {
    LoadBKImage(L"img_menubkg_keyfunc.png");
    SetBackMode(1, 20);
    SetLayeredWindow(1);
    const int w = client.Width();
    if (auto* display = dynamic_cast<VKUI::MEdit*>(
            CreateControl(L"MEdit", kDisplayId, VKUI::CRect(8, 8, w - 8, 38), L"", 1, 1))) {
        display->SetImage(L"img_edit.png", 4);
        display->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
        // Keys are read from the raw input, never typed into the display.
        display->SetReadOnly(1);
    }
    if (auto* prompt = dynamic_cast<VKUI::MText*>(
            CreateArea(L"MText", kPromptId, VKUI::CRect(8, 43, w - 8, 93),
                       GetLocalText(kPromptTextId).c_str(), 1, 1))) {
        prompt->SetTextColor(0xFF636363);
        prompt->EnableMultiLine(1);
        prompt->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
    }
    // Both buttons share one image and differ only in id, caption and rect: Cancel spans x 8–68
    // and OK spans x 73–133, 5 pixels apart.
    for (auto [id, textId, rect] :
         {std::tuple{kCancelId, kCancelTextId, VKUI::CRect(8, 98, 68, 128)},
          std::tuple{kOkId, kOkTextId, VKUI::CRect(73, 98, 133, 128)}}) {
        if (auto* button = dynamic_cast<VKUI::MButton*>(
                CreateControl(L"MButton", id, rect, GetLocalText(textId).c_str(), 1, 1))) {
            button->SetImage(L"img_btn_addmacro.png", 4);
            button->SetControlTitle(GetLocalText(textId).c_str());
        }
    }
}

long MenuCustomKeyDlg::OnMessage(unsigned id, unsigned code, unsigned, long) {
    // Only notification code 2 is acted on; every other code, and any other id, returns 0 with no
    // effect.
    if (code != 2)
        return 0;
    if (id == kCancelId) {
        // Cancel empties the capture and refocuses the display; the session keeps running, so the
        // next key starts a fresh capture.
        capture_.Clear();
        ShowCapture();
        if (VKUI::MControl* display = GetControl(kDisplayId))
            SetFocusControl(display);
    } else if (id == kOkId) {
        // OK carries no data (wParam and lParam are 0); the owner reads the result through
        // Capture().
        VKUI::Platform::Get().PostMessageW(owner_, msg::kKeyCaptured, 0, 0);
    }
    return 0;
}

void MenuCustomKeyDlg::OnRawInput(const RawInputRecord& record) {
    // Mouse and other records are dropped; only keyboard events reach the capture.
    if (record.event.kind != RawInputKind::Keyboard)
        return;
    capture_.OnInput(record.event);
    ShowCapture();
}

void MenuCustomKeyDlg::ShowCapture() {
    // Does nothing when the display control is missing or is not an MEdit.
    if (auto* display = dynamic_cast<VKUI::MEdit*>(GetControl(kDisplayId))) {
        display->SetEditText(capture_.DisplayText().c_str());
        display->UpdateControl();
    }
}

}  // namespace vekora
