/*
 * Shows an error box that waits for the user. Run creates it centred over the owner and enters
 * ShowModal. Show creates and shows it, then returns at once. InitUI places a close button at the
 * top right, a warning picture centred across the width and the text in a band near the bottom. A
 * click on the button (code 2), Escape or Enter ends the box through DoCancel.
 */
#include "app/ui/dialogs/VekoraMsgBox2.h"

#include "app/ui/dialogs/DialogPlacement.h"
#include "vkui/controls/CImageButton.h"
#include "vkui/controls/MText.h"
#include "vkui/core/MRender.h"

namespace vekora {

VekoraMsgBox2::VekoraMsgBox2(std::wstring text, int width) : text_(std::move(text)), width_(width) {
    SetWindowKind(VKUI::WindowKind::Dialog);
}

void VekoraMsgBox2::Run(VKUI::HWND owner) {
    // If creation fails, Run returns at once without showing anything or entering the modal loop.
    if (Create(owner, L"VekoraMsgBox", VKUI::WS_POPUP | VKUI::WS_CLIPSIBLINGS, 0,
               CentredOver(owner, width_, kHeight)))
        ShowModal(VKUI::SW_SHOW);
}

VekoraMsgBox2::~VekoraMsgBox2() {
    // The window is destroyed only while the handle still names a live window, so a box whose
    // window has already gone is left alone.
    if (GetSafeHwnd() && VKUI::Platform::Get().IsWindow(GetSafeHwnd()))
        DestroyOwnWindow();
}

bool VekoraMsgBox2::Show(VKUI::HWND owner) {
    if (!Create(owner, L"VekoraMsgBox", VKUI::WS_POPUP | VKUI::WS_CLIPSIBLINGS, 0,
                CentredOver(owner, width_, kHeight)))
        return false;
    ShowWindow(VKUI::SW_SHOW);
    return true;
}

void VekoraMsgBox2::InitUI(VKUI::CRect client) {
    LoadBKImage(L"img_errormsgboxbkg.png");
    SetBackMode(1, 20);
    SetLayeredWindow(1);
    const int w = client.Width();
    const int h = client.Height();
    if (auto* close = dynamic_cast<VKUI::CImageButton*>(CreateControl(
            L"CImageButton", kCloseId, VKUI::CRect(w - 50, 15, w - 20, 45), L"", 1, 1))) {
        close->SetImage(L"img_btn_macro_close.png", 4);
        close->SetTooltip(L"close window");
    }
    if (auto* warn = dynamic_cast<VKUI::MControlFont*>(CreateArea(
            L"MPicture", kWarnId, VKUI::CRect(w / 2 - 32, 50, w / 2 + 33, 105), L"", 1, 1)))
        warn->SetImage(L"icon//icon_warn.png", 1);
    if (auto* text = dynamic_cast<VKUI::MText*>(CreateArea(
            L"MText", kTextId, VKUI::CRect(10, h - 50, w - 10, h - 20), text_.c_str(), 1, 1))) {
        text->SetFontWidth(16);
        text->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
        text->SetControlTitle(text_.c_str());
    }
}

long VekoraMsgBox2::OnMessage(unsigned id, unsigned code, unsigned, long) {
    if (id == kCloseId && code == 2)
        DoCancel();
    return 0;
}

int VekoraMsgBox2::OnKeyDown(unsigned vk, unsigned, unsigned) {
    if (vk == 0x1B || vk == 0x0D)
        DoCancel();
    return 0;
}

}  // namespace vekora
