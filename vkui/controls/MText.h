// A label. Created disabled, so it never takes clicks for itself. Draws, in order: an
// optional background fill (EnableTextBack), an optional icon (the control's picture) at the
// left edge, vertically centred, with the text 5 pixels after it, and the title.
//
// Layout of the title: horizontal alignment 0 near, 1 centre, 2 far; vertical 0 top,
// 4 centre, 8 bottom. A single line is never wrapped; EnableMultiLine wraps at the control's
// width and is vertically centred only with EnableVCenter (else it starts at the top).
// Marked text: when the mark occurs in the title at or after the mark start, the title is
// drawn as three runs side by side — before the mark in the text colour, the mark in the mark
// colour, the rest in the second colour. EnableShadow draws the text a second time one pixel
// down-right, underneath, in the shadow colour.
//
// A vertical scroll bar child (id 1) scrolls multi-line text: its position is the number of
// pixels scrolled, and its code 8 repaints the label. UI thread only.
#pragma once

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MText : public MControlFont {
public:
    MText(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1);
    ~MText() override;

    const wchar_t* GetClassNameW() const override { return L"MText"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    // A label takes the mouse only when enabled or when it has a tooltip to show: presses
    // on a plain label fall through (a press on a dialog's caption label moves the window).
    int OnCheckMouseResponse(unsigned flags, CPoint pt) override;
    void Inspect(InspectState& out) const override;

    void EnableMultiLine(int on);
    void EnableVCenter(int on);
    void EnableShadow(int on, ARGB colour = 0x80000000);
    void EnableTextBack(int on, ARGB colour = 0xFE008000);
    // The mark (drawn in markColour) is looked for from index start of the title.
    void SetMarkText(const wchar_t* mark, ARGB markColour = 0xFEED801B, int start = 0);
    void SetTitleMarkText(const wchar_t* title, const wchar_t* mark, int start = 0);
    // The colours of the mark and of the text after it.
    void SetMarkColors(ARGB mark, ARGB second);
    CString GetMarkText() const { return mark_; }
    // The height the title needs at the control's width (wrapped when multi-line), in pixels.
    int GetVirtualHeight() const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    // One run of text (GDI variants override).
    virtual void DrawRun(HDC& hdc, const CRect& area, const CString& text, ARGB colour,
                         unsigned format);
    unsigned Format() const;
    // The area the title is laid into (after the icon), in client coordinates.
    CRect TextArea() const;
    // Pixels the text is scrolled by its scroll bar child (0 without one).
    int ScrollOffset() const;

    int multiLine_ = 0;
    int vCenter_ = 0;
    int shadow_ = 0;
    ARGB shadowColour_ = 0x80000000;
    int textBack_ = 0;
    ARGB backColour_ = 0xFE008000;
    CString mark_;
    int markStart_ = 0;
    ARGB markColour_ = 0xFEED801B;
    ARGB secondColour_ = 0xFE505050;
};

}  // namespace VKUI
