// A radio button (class name "RadioButton"): a check box whose click always checks it and
// unchecks the other radio buttons with the same group name among its siblings (the empty
// name is a group too). A click sends code 2 (0, 0); Space or Enter while focused checks it
// and sends code 7 (0, 1). Without a picture the box is round.
#pragma once

#include "vkui/controls/CCheckButton.h"

namespace VKUI {

class CRadioButton : public CCheckButton {
public:
    CRadioButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                 int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"RadioButton"; }
    int SetCheck(int check) override;
    void SetGroupName(const CString& group) { group_ = group; }
    CString GetGroupName() const { return group_; }
    // Unchecks every other radio button of the group, repainting those that change.
    void ResetGroupCheck();

protected:
    void DrawBackground(HDC& hdc, const CRect& rect, int state) override;
    void OnClicked() override;
    void ActivateByKey() override;

private:
    void CheckInGroup();
    CString group_;
};

}  // namespace VKUI
