// The text field itself: the editing engine behind MEdit and the in-place editor of lists
// (class name "DREditWindow"). It owns a TextEditModel, lays its text out with the same
// shaping that draws it, and handles everything a desktop text field does while it holds the
// focus: a blinking caret (drawn by the paint manager), selection by mouse (drag, double-click
// for a word) and by Shift with the arrows, Home and End; Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V
// (also Ctrl+Insert, Shift+Delete, Shift+Insert) through the platform clipboard, a middle
// click pasting the primary selection; Ctrl+Z undoes the last change (again to redo); the
// input method is switched on and told where the caret is, and its composed text arrives as
// typed characters.
//
// Notifications to the parent (OnBaseMessage(id, code, wParam, lParam)):
//   26 (0, 0)      the user changed the text (typing, deleting, pasting, cutting, undoing);
//                  SetEditText does not send it
//   15 (char, 0)   a character was typed, when EnableCharMessage(1)
//   30 (0, 0)      Enter in a single-line field
//   31 (0, 0)      Escape
//   32 (0, 0)      the field lost the focus
// The dialog still sees every key first (MDialog::OnKeyDown); keys the field does not use
// (Tab, Up/Down in a single line) go on to other controls, but keys that type characters never
// reach other controls' hot keys while the field is focused.
//
// Coordinates: the text box (TextBox) is in client coordinates of the hosting window; inside
// a scrolling panel the caret is placed through the panel's offset. UI thread only; a paste
// completes asynchronously when another program owns the clipboard.
#pragma once

#include <memory>

#include "vkui/controls/TextEditModel.h"
#include "vkui/core/MControlFont.h"

namespace VKUI {

class TextLayout;

class DREditWindow : public MControlFont {
public:
    DREditWindow(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"",
                 int visible = 1, int enabled = 1);
    ~DREditWindow() override;

    const wchar_t* GetClassNameW() const override { return L"DREditWindow"; }
    void DrawControl(HDC& hdc, CRect clip) override;
    int SetControlFocus(int focus) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    void SetControlVisible(int visible) override;
    long OnWindowMessage(unsigned msg, unsigned wParam, long lParam) override;
    int OnControlSetCursor(unsigned flags, CPoint pt) override;
    int OnControlMouseMove(unsigned flags, CPoint pt) override;
    int OnControlLButtonDown(unsigned flags, CPoint pt) override;
    int OnControlLButtonUp(unsigned flags, CPoint pt) override;
    int OnControlLButtonDblClk(unsigned flags, CPoint pt) override;
    int OnControlScroll(int bar, unsigned direction, CPoint pt) override;
    int OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) override;
    void SetControlTitle(const wchar_t* title) override;
    CString GetControlTitle() override { return model_.Text(); }
    void SetTextFont(CString face) override;
    void Inspect(InspectState& out) const override;

    // ---- Text --------------------------------------------------------------------------------
    void SetEditText(const wchar_t* text);
    CString GetEditText() const { return model_.Text(); }
    void SetEditTextUtf8(const std::string& text);
    std::string GetEditTextUtf8() const;
    // Characters at most (0: no limit); a shorter limit keeps the current text.
    void SetLimitText(int limit);
    int GetLimitText() const { return static_cast<int>(model_.Limit()); }
    void SetNumberOnly(int on) { model_.SetDigitsOnly(on != 0); }
    void EnableMultLine(int on);
    void SetReadOnly(int on) { readOnly_ = on ? 1 : 0; }
    int IsReadOnly() const { return readOnly_; }
    void SetPassWordChar(wchar_t ch);
    void EnablePassWord(int on);
    // The grey hint shown while the field is empty.
    void SetTipInfo(const wchar_t* text);
    CString GetTipInfo() const { return hint_; }
    void SetTipColor(ARGB colour) { hintColour_ = colour; }
    void EnableCharMessage(int on) { charMessage_ = on ? 1 : 0; }
    int IsEditFocused() const { return focused_; }
    void SetEditFont(const CString& face, int size, int style = 0);

    // ---- Selection and clipboard ---------------------------------------------------------------
    void SetSel(long start, long end);
    void GetSel(long& start, long& end) const;
    void SelectAll() { SetSel(0, -1); }
    // Replaces the selection as typing would (filters and limit apply); sends code 26.
    void ReplaceSel(const wchar_t* text);
    void Copy();
    void Cut();
    void Paste();
    void Undo();
    const TextEditModel& Model() const { return model_; }
    // Where the caret is drawn, in client coordinates of the window (empty when unfocused).
    CRect GetCaretRect() const;
    // Vertical scrolling of a multi-line field: the laid-out text's height and how far it is
    // scrolled up, in pixels.
    int GetTextHeight() const;
    int GetScrollPosY() const { return scrollY_; }
    void SetScrollPosY(int pixels);

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    // What lies under the text (MEdit's frame and background).
    virtual void DrawDecoration(HDC&, const CRect&) {}
    // The box the text is laid out in, client coordinates.
    virtual CRect TextBox() const;
    // The text scrolled vertically (multi-line fields); containers that show a scroll bar
    // for the field follow it here.
    virtual void OnScrolled() {}
    // After a user edit: relayout, caret, repaint, code 26.
    void UserChanged();
    // After any caret or selection move: keep the caret in view, move it, repaint.
    void CaretMoved();
    const TextLayout& Layout() const;
    // The text box or the text changed shape: lay out again at the next use.
    void InvalidateLayout();
    // The text's top-left in client coordinates (scrolling applied).
    CPoint TextOrigin() const;
    std::size_t IndexAtPoint(CPoint client) const;
    CString DisplayText() const;

    TextEditModel model_;
    int readOnly_ = 0;
    int password_ = 0;
    wchar_t passwordChar_ = L'\u25CF';
    CString hint_;
    ARGB hintColour_ = 0xFF9A9A9A;
    int charMessage_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
    bool dragging_ = false;

private:
    void ScrollIntoView();
    void PlaceCaret();
    void PasteText(const std::wstring& text);
    void PublishPrimary();
    CPoint WindowOffset() const;
    bool HandleNavigation(unsigned vk, bool shift, bool ctrl);
    mutable std::unique_ptr<TextLayout> layout_;
    // Outlives the control in pending clipboard requests: false once it is destroyed.
    std::shared_ptr<bool> alive_;
};

}  // namespace VKUI
