// Drawing and keyboard helpers shared by the standard controls: the keyboard focus mark,
// the look controls fall back to when a skin picture is missing, and the keys that activate
// a focused control.
#pragma once

#include "vkui/core/DC.h"
#include "vkui/core/Image.h"
#include "vkui/core/MRender.h"
#include "vkui/platform/Types.h"

namespace VKUI {

class MControl;

// The accent of the controls' own drawing (focus mark, focused field border, selected text,
// the fallback looks of checked and selected controls): a calm blue.
constexpr ARGB kAccentColor = 0xFE1E78DC;

// True when control holds the keyboard focus and the focus was last moved by the keyboard.
bool ShowsFocusMark(const MControl* control);
// The focus mark: a rounded 2-pixel outline just inside rect.
void DrawFocusMark(HDC dc, const CRect& rect);
// A button without its picture: a rounded panel whose shade follows the state (0 normal,
// 1 hover, 2 pressed, 3 disabled); `accent` draws it in the selection colour (a checked or
// selected button).
void DrawFallbackButton(HDC dc, const CRect& rect, int state, bool accent = false);
// A check box (round for a radio button) without its picture, for states 0..7 (4..7 checked).
void DrawFallbackCheck(HDC dc, const CRect& box, int state, bool round);
// Lays `tint` over the opaque parts of an image's source rect drawn into rect (hover and
// pressed looks of a one-frame picture).
void TintImage(HDC dc, const Image* image, const CRect& rect, int sx, int sy, int sw, int sh,
               ARGB tint);
// Text as the GDI variants of the controls draw it: GDI text output knows no translucency,
// so the colour is drawn opaque (a colour with alpha 0 still draws nothing).
void DrawGdiText(HDC dc, const CRect& rect, const CString& text, ARGB colour, const FontSpec& font,
                 unsigned format);
// The frame of a state image to draw for `state`, given how many frames the picture has:
// pictures with fewer frames than states show their first frame.
int StateFrame(int state, int frames);
// Space or Enter without modifiers: what activates a focused button.
bool IsActivationKey(unsigned vk, unsigned modifiers);

}  // namespace VKUI
