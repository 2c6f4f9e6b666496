// The push button, and the base of the button family. It owns a state index (0 normal,
// 1 hover, 2 pressed, 3 disabled) that picks the frame of its 4-frame background picture,
// drawn as a nine-grid with the frame size as border, an optional icon, and its title.
//
// Mouse: a press inside sends code 1, a release inside after that press sends code 2; a
// release outside sends nothing more. Keyboard (our addition, the mouse behaves as above):
// while the button holds the focus, Space or Enter sends code 1 then code 2, exactly what a
// click sends; a keyboard-moved focus shows a focus mark. The hot key is reported (code 14
// with key notify) but does not click.
//
// Geometry is in client coordinates of the hosting window, except the text rect, which is
// relative to the button's top-left corner (so it follows the button when it moves).
// UI thread only.
#pragma once

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MButton : public MControlFont {
public:
    MButton(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1,
            int enabled = 1);
    ~MButton() override;

    const wchar_t* GetClassNameW() const override { return L"MButton"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    int SetControlFocus(int focus) override;
    void SetControlEnabled(int enabled) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    void Inspect(InspectState& out) const override;

    // The icon drawn before the title (frames: 1, or 4 following the button's state). Kept
    // and loaded when the button is attached when there is no manager yet; false when the
    // picture cannot be loaded.
    bool SetIconImage(const wchar_t* path, int frames);
    CString GetIconPath() const { return iconPath_; }
    void SetFrameSize(int size);
    int GetFrameSize() const { return frameSize_; }
    // Relative to the button's top-left; empty means the whole button.
    void SetTextRect(CRect rect);
    CRect GetTextRect() const { return textRect_; }
    int GetState() const { return state_; }

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    // The three layers of a button; subclasses replace the ones that differ.
    virtual void DrawBackground(HDC& hdc, const CRect& rect, int state);
    virtual void DrawContent(HDC& hdc, const CRect& rect, int state);
    virtual ARGB TextColorFor(int state) const;
    virtual FontSpec TitleFont(int state) const;
    // Draws text into area with a text format (GDI variants override).
    virtual void DrawTitle(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                           const FontSpec& font, unsigned format);
    // The button's alignment as a single-line text format.
    unsigned TitleFormat() const { return (hAlign_ & 3) | (vAlign_ & 0xC) | DT_SINGLELINE; }
    // The keyboard's click: code 1 then code 2. Check buttons toggle instead.
    virtual void ActivateByKey();
    void SetState(int state);
    // The area the content is laid into (the text rect, or the whole button), in client
    // coordinates, shifted down-right by a pixel while pressed.
    CRect ContentArea(int state) const;
    void DrawIcon(HDC& hdc, const CRect& at, int state) const;
    bool LoadIcon();

    int state_ = 0;
    int frameSize_ = 8;
    CRect textRect_;
    // Set by a press inside; the release needs it (the control's pressed flag is already
    // cleared when the release arrives).
    int armed_ = 0;
    CString iconPath_;
    int iconFramesWanted_ = 1;
    std::shared_ptr<Image> icon_;
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    int iconFrames_ = 1;
};

}  // namespace VKUI
