/*
 * Shows a short message in a box that closes itself. The constructor keeps the text and the width.
 * Show creates the window centred over the owner, shows it without activating it and starts the
 * close timer. InitUI puts one white, centred label over the background image. SetText replaces
 * the label's title and, while the window exists, starts the timer again. OnTimer ends the box
 * through DoOK when that timer fires.
 */
#include "app/ui/dialogs/VekoraMsgBox.h"

#include "app/ui/dialogs/DialogPlacement.h"
#include "vkui/controls/MText.h"
#include "vkui/core/MRender.h"
#include "vkui/platform/Platform.h"

namespace vekora {

namespace {
constexpr unsigned kTextId = 31;
}

VekoraMsgBox::VekoraMsgBox(std::wstring text, int width) : text_(std::move(text)), width_(width) {
    SetWindowKind(VKUI::WindowKind::Dialog);
}

VekoraMsgBox::~VekoraMsgBox() {
    // The timer may already have closed the box, so the window is destroyed only while the handle
    // still names a live window.
    if (IsOpen())
        DestroyOwnWindow();
}

bool VekoraMsgBox::IsOpen() const {
    return GetSafeHwnd() && VKUI::Platform::Get().IsWindow(GetSafeHwnd());
}

bool VekoraMsgBox::Show(VKUI::HWND owner) {
    if (!Create(owner, L"VekoraMsgBox", VKUI::WS_POPUP | VKUI::WS_CLIPSIBLINGS, 0,
                CentredOver(owner, width_, kHeight)))
        return false;
    ShowWindow(VKUI::SW_SHOWNOACTIVATE);
    SetTimer(kCloseTimer, kCloseAfterMs);
    return true;
}

void VekoraMsgBox::SetText(const std::wstring& text) {
    text_ = text;
    // Before InitUI has run there is no label yet, so the text is only stored here and InitUI uses
    // it when it creates the label.
    if (auto* label = dynamic_cast<VKUI::MText*>(GetControl(kTextId))) {
        label->SetControlTitle(text_.c_str());
        label->UpdateControl();
    }
    // The timer is restarted only for an open window; on a box that was never shown no timer is
    // started.
    if (IsOpen()) {
        KillTimer(kCloseTimer);
        SetTimer(kCloseTimer, kCloseAfterMs);
    }
}

void VekoraMsgBox::InitUI(VKUI::CRect client) {
    LoadBKImage(L"img_msgboxbkg.png");
    SetBackMode(1, 20);
    SetLayeredWindow(1);
    VKUI::MControl* control = CreateArea(
        L"MText", kTextId, VKUI::CRect(20, 10, client.Width() - 20, client.Height() - 10),
        text_.c_str(), 1, 1);
    if (auto* label = dynamic_cast<VKUI::MText*>(control)) {
        label->SetTextColor(0xFFFFFFFF);
        label->SetFontWidth(16);
        label->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
    }
}

void VekoraMsgBox::OnTimer(VKUI::WPARAM id) {
    if (id == kCloseTimer) {
        KillTimer(kCloseTimer);
        DoOK();
    }
}

}  // namespace vekora
