// LightModeButton: a grouped mode button; checking one unchecks the others of its group.
//
// States (frames of its 8-frame state image): 0 normal, 1 hover, 2 pressed, 3 disabled,
// 4 checked, 5 checked and hovered, 6 checked and pressed, 7 checked and disabled. A click
// (press and release on the button) checks it, unchecks the other buttons of its group and
// sends code 2. The group is every LightModeButton among its siblings (the dialog's top-level
// controls when the parent is a dialog, else the parent's children) with the same group name.
// Space or Enter checks a focused button the same way. UI thread only.
#pragma once

#include <memory>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class LightModeButton : public MControlFont {
public:
    LightModeButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                    int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"LightModeButton"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    void SetControlEnabled(int enabled) override;
    int SetControlFocus(int focus) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    void Inspect(InspectState& out) const override;

    // Checks or unchecks (ignored while disabled); checking unchecks the rest of the group.
    int SetCheck(int check);
    // Sets the check without touching the group.
    void SetControlCheck(int check);
    int GetCheck() const { return check_; }
    void ResetGroupCheck();
    void SetGroupName(const CString& name) { group_ = name; }
    CString GetGroupName() const { return group_; }
    bool SetIconImage(const wchar_t* path, int frames);
    int GetState() const { return state_; }

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    void SetState(int state);
    int Rest(bool inside) const { return check_ ? (inside ? 5 : 4) : (inside ? 1 : 0); }
    void CheckFromUser();

    CString group_;
    int check_ = 0;
    int state_ = 0;
    std::shared_ptr<Image> icon_;
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    int iconFrames_ = 1;
};

}  // namespace VKUI
