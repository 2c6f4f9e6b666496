// CSwitchButton: an on/off switch. Two pictures (off and on), each a strip of frames (0
// normal, 1 hover, 2 pressed, 3 disabled, as far as the strip has them), drawn at their size
// (shrunk to fit) and vertically centred. A click (press and release on the switch) toggles
// it and sends code 2 with the new check; a press that is released elsewhere changes nothing.
// Space or Enter toggles a focused switch the same way. Without pictures a drawn track and
// knob stand in. UI thread only.
#pragma once

#include <memory>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class CSwitchButton : public MControlFont {
public:
    CSwitchButton(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CSwitchButton"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    int SetControlFocus(int focus) override;
    void SetControlEnabled(int enabled) override;
    void Inspect(InspectState& out) const override;

    // Loads both pictures through the image cache; always 1 (a missing picture leaves the
    // drawn stand-in).
    int SetImage(const wchar_t* offPath, const wchar_t* onPath, int frames);
    using MControlFont::SetImage;
    int SetCheck(int check);
    int GetCheck() const { return check_; }
    int GetHover() const { return hover_; }

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    void Toggle();
    // A pill-shaped track with a round knob on the side of the state.
    void DrawStandIn(HDC& hdc, const CRect& rect);

    int check_ = 0;
    int hover_ = 0;
    int down_ = 0;
    struct Picture {
        std::shared_ptr<Image> image;
        int width = 0;
        int height = 0;
        int frames = 1;
    };
    Picture off_;
    Picture on_;
};

}  // namespace VKUI
