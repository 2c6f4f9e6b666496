// A splash window shown while something loads ("Loading Window"): a background (picture or
// a white rounded panel), a logo and an animation below it — the frames of a GIF or of a
// picture strip, or, without either, a turning arc. The animation advances on a window timer
// (the GIF's own frame times, else 80 ms). Not used by the application; offered for dialogs
// that want one. UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "vkui/core/GifDecoder.h"
#include "vkui/core/MWindow.h"

namespace VKUI {

class DC;

class LoadingWnd : public MWindow {
public:
    LoadingWnd();
    ~LoadingWnd() override;

    const wchar_t* GetWindowClassName() const override { return L"Loading Window"; }
    long OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    // Creates and shows the window at rect (screen) with the animation "loading\\loading.gif"
    // and the logo "logo\\logo_loading.png"; null on failure.
    HWND CreateDlg(HWND parent, CRect rect);
    bool LoadBKImage(const wchar_t* path);
    void SetBackMode(int mode, int border) { backMode_ = mode, border_ = border; }
    // A picture strip of `frames` frames as the animation.
    bool LoadAnimateImage(const wchar_t* path, int frames);
    // A GIF as the animation.
    bool LoadGifImage(const wchar_t* path);
    bool LoadLogoImage(const wchar_t* path);
    int GetFrameIndex() const { return frame_; }
    int GetFrameCount() const;
    void Close() { DestroyWindow(); }

private:
    void Paint(DC& dc, const CRect& client);
    void Arm();
    std::shared_ptr<Image> back_, logo_, strip_;
    int stripFrames_ = 1;
    std::vector<GifFrame> gif_;
    int frame_ = 0;
    int backMode_ = 1;
    int border_ = 8;
};

}  // namespace VKUI
