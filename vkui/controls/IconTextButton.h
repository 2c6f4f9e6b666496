// IconTextButton: the shared body of the icon-and-text buttons (FuncButton, NewButton).
//
// A button in the shape of the toolkit's push button: a four-frame state image (0 normal,
// 1 hover, 2 pressed, 3 disabled) drawn as a nine-grid with the frame size as border, an
// optional icon strip (frame chosen by the state), and the title in one of four text colours
// by state, centred in the text rect (the whole button when the text rect is empty) with the
// icon before it; a pressed title moves one pixel right and down. Subclasses own the mouse
// rules; this class offers the state, the drawing and the keyboard click (Space or Enter
// while the button has the focus sends the press and release codes).
// Coordinates: the text rect is in control coordinates (relative to the button's top-left).
// UI thread only.
#pragma once

#include <memory>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class IconTextButton : public MControlFont {
public:
    IconTextButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                   int enabled);

    void DrawControl(HDC& hdc, CRect clip) override;
    void SetControlEnabled(int enabled) override;
    int SetControlFocus(int focus) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    void Inspect(InspectState& out) const override;

    // The icon strip, from the skin folder; false when it cannot be loaded.
    bool SetIconImage(const wchar_t* path, int frames);
    void SetTextButtonColor(ARGB normal, ARGB hover, ARGB pressed, ARGB disabled);
    void SetFrameSize(int size);
    int GetFrameSize() const { return frameSize_; }
    void SetTextRect(CRect rect);
    CRect GetTextRect() const { return textRect_; }
    int GetState() const { return state_; }
    ARGB GetStateTextColor(int state) const { return textColours_[state & 3]; }

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    // Sets the state and repaints when it changed.
    void SetState(int state);
    // The frame drawn and the text colour used; FuncButton shows its check through them.
    virtual int DrawnState() const { return state_; }

    int state_ = 0;
    ARGB textColours_[4];
    int frameSize_ = 8;
    CRect textRect_;
    std::shared_ptr<Image> icon_;
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    int iconFrames_ = 1;
};

}  // namespace VKUI
