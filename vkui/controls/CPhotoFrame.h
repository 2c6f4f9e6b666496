// A framed picture: the picture fitted inside the control keeping its proportions (centred,
// never enlarged beyond its natural size unless SetFill(1)), on a background fill, with a
// frame of the given colour and width and rounded corners.
#pragma once

#include "vkui/controls/MPicture.h"

namespace VKUI {

class CPhotoFrame : public MPicture {
public:
    CPhotoFrame(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"CPhotoFrame"; }
    void DrawControl(HDC& hdc, CRect clip) override;

    void SetFrame(ARGB colour, int width, int radius = 4);
    void SetBackColor(ARGB colour);
    // Padding between the frame and the picture.
    void SetPadding(int padding);
    // 1: scale the picture up to fill the frame (keeping proportions).
    void SetFill(int on);
    // Where the picture lands (client coordinates), for a picture of the current size.
    CRect GetPictureRect() const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    ARGB frameColour_ = 0xFEC8C8C8;
    int frameWidth_ = 1;
    int radius_ = 4;
    ARGB back_ = 0xFEFFFFFF;
    int padding_ = 4;
    int fill_ = 0;
};

}  // namespace VKUI
