/*
 * Combines an MEditEx with an optional icon drawn at the left of its frame. The icon path can be
 * set before the control has a manager; InitControl then loads it. LeftInset widens the left
 * margin when an icon exists, and LoadIcon re-sizes the inner editor to match.
 */
#include "vkui/controls/CLogonEdit.h"

#include "vkui/controls/DREditWindow.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

CLogonEdit::CLogonEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                       int enabled)
    : MEditEx(parent, id, rect, title, visible, enabled) {}

void CLogonEdit::InitControl(PaintManager* manager) {
    MEditEx::InitControl(manager);
    // Covers a path set before the manager existed, when SetIconImage could only store it.
    if (!iconPath_.empty() && !icon_)
        LoadIcon();
}

bool CLogonEdit::LoadIcon() {
    // Without a manager or a loadable resource nothing changes and false is returned.
    ImgResInfo* info = manager_ ? manager_->AddImgResInfo(iconPath_.c_str(), 1) : nullptr;
    if (!info)
        return false;
    icon_ = info->image;
    // The editor rectangle depends on LeftInset, which just grew with the icon, so it must be
    // recomputed.
    editor_->SetControlRect(EditorRect());
    UpdateControl(1, 0);
    return true;
}

bool CLogonEdit::SetIconImage(const wchar_t* path) {
    iconPath_ = path ? path : L"";
    icon_.reset();
    // An empty path clears the icon and returns false; without a manager it returns true and
    // defers loading to InitControl.
    return !iconPath_.empty() && (!manager_ || LoadIcon());
}

void CLogonEdit::EnablePassWord(int on) {
    editor_->EnablePassWord(on);
}

int CLogonEdit::LeftInset() const {
    // Icon 8 px from the edge plus a 6 px gap; a 16 px icon gives an inset of 30, no icon gives 6.
    return icon_ ? 8 + icon_->Width() + 6 : 6;
}

void CLogonEdit::DrawFrame(HDC& hdc, const CRect& rect) {
    MEditEx::DrawFrame(hdc, rect);
    if (!icon_)
        return;
    int y = rect.top + (rect.Height() - icon_->Height()) / 2;
    MRender::DrawImage(hdc, icon_.get(),
                       CRect(rect.left + 8, y, rect.left + 8 + icon_->Width(), y + icon_->Height()),
                       0, 0, icon_->Width(), icon_->Height());
}

}  // namespace VKUI
