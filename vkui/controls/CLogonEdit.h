// A logon field: MEditEx with an icon at its left (SetIconImage) and, for passwords,
// EnablePassWord. Not made by the factory.
#pragma once

#include "vkui/controls/MEditEx.h"

namespace VKUI {

class CLogonEdit : public MEditEx {
public:
    CLogonEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
               int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CLogonEdit"; }
    void InitControl(PaintManager* manager) override;

    bool SetIconImage(const wchar_t* path);
    void EnablePassWord(int on);

protected:
    void DrawFrame(HDC& hdc, const CRect& rect) override;
    int LeftInset() const override;

private:
    bool LoadIcon();
    CString iconPath_;
    std::shared_ptr<Image> icon_;
};

}  // namespace VKUI
