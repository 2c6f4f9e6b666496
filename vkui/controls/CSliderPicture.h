// A picture slider: the frames of a picture strip (SetImage(path, frames)) shown one at a
// time, sliding horizontally from one to the next. SetCurrentFrame(i, animate), Next() and
// Prev() (both wrap) slide over about 300 ms on a 15 ms control timer; SetAutoPlay(ms)
// advances by itself every ms milliseconds (0 stops). When a slide ends the control sends
// code 2 (0, new index). The wheel and the arrow keys (when focused) move to the
// neighbouring frame; a click sends code 1 (0, index).
#pragma once

#include "vkui/controls/MPicture.h"

namespace VKUI {

class CSliderPicture : public MPicture {
public:
    CSliderPicture(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~CSliderPicture() override;
    const wchar_t* GetClassNameW() const override { return L"CSliderPicture"; }
    void InitControl(PaintManager* manager) override;
    int OnCheckMouseResponse(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlScroll(int bar, unsigned direction, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int OnControlTimer() override;
    int SetImage(const wchar_t* path, int frames = 1) override;
    using MPicture::SetImage;

    void SetCurrentFrame(int index, bool animate = true);
    int GetCurrentFrame() const { return current_; }
    int GetFrameCount() const { return image_ ? frames_ : 0; }
    void Next();
    void Prev();
    void SetAutoPlay(unsigned ms);
    bool IsSliding() const { return target_ != current_; }

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    void StartSlide(int target, int direction);
    void FinishSlide();
    int current_ = 0;
    int target_ = 0;
    int direction_ = 1;  // 1: the new frame comes from the right
    int progress_ = 0;   // 0..100 of the slide
    unsigned autoMs_ = 0;
    std::int64_t sinceAuto_ = 0;
};

}  // namespace VKUI
