// An animated picture: its frames come from a GIF file (each with its own display time) or
// from a picture strip (SetImage(path, frames), SetFrameDelay for the time of each frame).
// While running (SetRunState(1)) a control timer shows the next frame when the current one's
// time is up; ActiveNextFrame() steps by hand. Frames are stretched over the control.
#pragma once

#include <vector>

#include "vkui/controls/MPicture.h"
#include "vkui/core/GifDecoder.h"

namespace VKUI {

class CGifPicture : public MPicture {
public:
    CGifPicture(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~CGifPicture() override;
    const wchar_t* GetClassNameW() const override { return L"CGifPicture"; }
    void InitControl(PaintManager* manager) override;
    int OnControlTimer() override;
    // A ".gif" name is decoded as an animation; anything else is a strip of `frames` frames.
    int SetImage(const wchar_t* path, int frames = 1) override;
    using MPicture::SetImage;

    void SetRunState(int run);
    int GetRunState() const { return run_; }
    void ActiveNextFrame();
    int GetFrameIndex() const { return index_; }
    int GetFrameCount() const;
    void SetFrameDelay(int ms) { stripDelay_ = ms > 0 ? ms : 100; }
    int GetFrameDelay(int index) const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    void DrawControl(HDC& hdc, CRect clip) override;

private:
    void Arm();
    std::vector<GifFrame> gif_;
    int index_ = 0;
    int run_ = 0;
    int stripDelay_ = 100;
};

}  // namespace VKUI
