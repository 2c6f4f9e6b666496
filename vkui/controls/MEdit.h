// The edit field of dialogs (factory name "MEdit"): a DREditWindow with a frame. The frame
// is the 4-state picture set with SetImage (normal, hover, focused, disabled; a nine-grid with
// 6-pixel borders) over the background colour (SetEditBKColor); without a picture a rounded
// box in the background colour (white by default) with a grey border, blue while focused.
// An icon (SetIconImage) sits at the left; the text box is the field without 6 pixels at
// either side (after the icon), or the text rect (SetTextRect, relative to the field's
// top-left). While the text changes the title follows it and code 26 is sent.
#pragma once

#include "vkui/controls/DREditWindow.h"

namespace VKUI {

class MEdit : public DREditWindow {
public:
    MEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1,
          int enabled = 1);
    ~MEdit() override;

    const wchar_t* GetClassNameW() const override { return L"MEdit"; }
    void InitControl(PaintManager* manager) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;

    void SetEditBKColor(COLORREF colour);
    COLORREF GetEditBKColor() const { return back_; }
    bool SetIconImage(const wchar_t* path, int frames = 1);
    // Relative to the field's top-left; empty: the default text box.
    void SetTextRect(CRect rect);
    // 0 normal, 1 hover, 2 focused, 3 disabled.
    int GetState() const;

protected:
    void DrawDecoration(HDC& hdc, const CRect& rect) override;
    CRect TextBox() const override;

private:
    bool LoadIcon();
    COLORREF back_ = 0xFFFFFF;
    bool hover_ = false;
    CRect textRect_;
    CString iconPath_;
    int iconFramesWanted_ = 1;
    std::shared_ptr<Image> icon_;
    int iconWidth_ = 0;
    int iconHeight_ = 0;
};

}  // namespace VKUI
