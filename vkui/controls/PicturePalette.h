// PicturePalette: a colour picker over any picture (set with SetImage). Like the wheel, but
// every point of the control is accepted, and every thumb move that changes the thumb's
// place picks the colour under it from the picture and sends code 27 (0, colour). A press on
// the thumb drags it; a press elsewhere moves the thumb there and drags from there. Without
// a picture nothing can be picked.
#pragma once

#include "vkui/controls/CirclePalette.h"

namespace VKUI {

class PicturePalette : public CirclePalette {
public:
    PicturePalette(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"PicturePalette"; }
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;

protected:
    bool Accepts(CPoint pt) const override;
    CPoint DragTarget(CPoint pt) const override;
    void ThumbMoved() override { Notify(); }
    const Image* SourceImage() override { return image_.get(); }
};

}  // namespace VKUI
