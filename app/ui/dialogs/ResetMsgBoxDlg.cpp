/*
 * Runs the modal reset confirmation. Ask() creates the box at the rect CentredOver() gives for
 * width_ by kHeight, then blocks in ShowModal and returns true only when that returns IDOK. InitUI
 * lays out the question, a one-pixel separator and two buttons that split the width in half.
 * Button notifications and the Return and Escape keys all end the modal loop through DoOK or
 * DoCancel.
 */
#include "app/ui/dialogs/ResetMsgBoxDlg.h"

#include "app/features/text/LocalText.h"
#include "app/ui/dialogs/DialogPlacement.h"
#include "vkui/controls/MText.h"
#include "vkui/controls/ResetButton.h"
#include "vkui/core/CArea.h"
#include "vkui/core/MRender.h"

namespace vekora {

namespace {
constexpr int kCancelTextId = 622;
constexpr int kOkTextId = 623;
constexpr unsigned kEscape = 0x1B;
constexpr unsigned kReturn = 0x0D;
}  // namespace

ResetMsgBoxDlg::ResetMsgBoxDlg(std::wstring question, int language)
    : question_(std::move(question)), width_(language == 1033 ? 260 : 220) {
    SetWindowKind(VKUI::WindowKind::Dialog);
}

bool ResetMsgBoxDlg::Ask(VKUI::HWND owner) {
    // A failed Create returns false, the same answer as Cancel.
    if (!Create(owner, L"ResetMsgBoxDlg", VKUI::WS_POPUP | VKUI::WS_CLIPSIBLINGS, 0,
                CentredOver(owner, width_, kHeight)))
        return false;
    return ShowModal(VKUI::SW_SHOW) == VKUI::IDOK;
}

void ResetMsgBoxDlg::InitUI(VKUI::CRect client) {
    LoadBKImage(L"img_resetmsgboxbkg.png");
    SetBackMode(1, 20);
    SetLayeredWindow(1);
    const int w = client.Width();
    const int h = client.Height();
    // The question sits in a 30-pixel band around the middle; with a 120-pixel client it spans y
    // 40 to 70.
    if (auto* text = dynamic_cast<VKUI::MText*>(
            CreateArea(L"MText", kQuestionId, VKUI::CRect(10, h / 2 - 20, w - 10, h / 2 + 10),
                       question_.c_str(), 1, 1))) {
        text->SetAlignment(VKUI::DT_CENTER, VKUI::DT_VCENTER);
        text->SetControlTitle(question_.c_str());
    }
    if (auto* line = dynamic_cast<VKUI::CArea*>(
            CreateArea(L"CArea", kLineId, VKUI::CRect(7, h - 35, w - 7, h - 34), L"", 1, 1))) {
        line->SetTransparent(0, 0, 0xDCDCDC);
        line->SetFillColor(0xDCDCDC);
    }
    const struct {
        unsigned id;
        int textId;
        const wchar_t* image;
        VKUI::CRect rect;
    } buttons[] = {
        {kCancelId, kCancelTextId, L"img_resetbutton_left.png",
         VKUI::CRect(7, h - 34, w / 2, h - 9)},
        {kOkId, kOkTextId, L"img_resetbutton_right.png", VKUI::CRect(w / 2, h - 34, w - 7, h - 9)},
    };
    for (const auto& b : buttons) {
        const std::wstring title = GetLocalText(b.textId);
        if (auto* button = dynamic_cast<VKUI::ResetButton*>(
                CreateControl(L"ResetButton", b.id, b.rect, title.c_str(), 1, 1))) {
            button->SetImage(b.image, 4);
            button->SetControlTitle(title.c_str());
        }
    }
}

long ResetMsgBoxDlg::OnMessage(unsigned id, unsigned code, unsigned, long) {
    // Only notification code 2 is handled; any other id is ignored.
    if (code != 2)
        return 0;
    if (id == kOkId)
        DoOK();
    else if (id == kCancelId)
        DoCancel();
    return 0;
}

int ResetMsgBoxDlg::OnKeyDown(unsigned vk, unsigned, unsigned) {
    // All other keys are ignored, and the method returns 0 in every case.
    if (vk == kEscape)
        DoCancel();
    else if (vk == kReturn)
        DoOK();
    return 0;
}

}  // namespace vekora
