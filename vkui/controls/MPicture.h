// A picture. Show modes (SetShowMode(mode, parameter)):
//   0 natural size, placed by the alignment (horizontal 0 left, 2 right, else centred;
//     vertical 8 bottom, else centred);
//   1 repeated downwards row by row (each row as wide as the control);
//   2 stretched over the control;
//   3 nine-grid with the parameter as border;
//   4 nine-grid with the four borders of SetShowModeMID;
//   5 the custom source rect (SetCustomRect, in picture pixels) stretched over the control.
// A picture has no notifications and takes the mouse only to show its tooltip, so a press on
// a background picture moves the window like a press on the bare dialog. A missing picture
// draws nothing.
#pragma once

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MPicture : public MControlFont {
public:
    enum enumShowMode {
        ShowNormal = 0,
        ShowRepeat,
        ShowStretch,
        ShowFrame,
        ShowFrameMID,
        ShowCustom
    };

    MPicture(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MPicture() override;

    const wchar_t* GetClassNameW() const override { return L"MPicture"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    int OnCheckMouseResponse(unsigned flags, CPoint pt) override;
    // A picture is one frame unless the caller says otherwise.
    int SetImage(const wchar_t* path, int frames = 1) override;
    using MControlFont::SetImage;

    // 1 when the mode or its parameter changed (and the picture repaints), else 0.
    int SetShowMode(int mode, int parameter = 0);
    int GetShowMode() const { return mode_; }
    void SetShowModeMID(int left, int top, int right, int bottom);
    void SetCustomRect(CRect rect);

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    // Draws the picture's first frame into rect by the show mode.
    void DrawPicture(HDC& hdc, const CRect& rect) const;

    int mode_ = 0;
    int parameter_ = 0;
    int midLeft_ = 0, midTop_ = 0, midRight_ = 0, midBottom_ = 0;
    CRect custom_;
};

}  // namespace VKUI
