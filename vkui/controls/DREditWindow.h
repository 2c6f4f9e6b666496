// The small single-line text field window of the in-place rename in the item lists (and of
// any control that needs a real text field over its own drawing).
//
// What it owns: one borderless tool window, owned by the host window, placed over a
// rectangle of the host (screen coordinates), and the text being edited. It draws itself:
// background colour, text in the given face and size, the selection and a blinking caret,
// scrolled sideways so the caret is always visible.
//
// Editing: typed characters (WM_CHAR, one per code point, also from the input method),
// Left/Right by character (Ctrl: by word), Home/End, Shift to extend the selection,
// Backspace/Delete, Ctrl+A, the clipboard (Ctrl+C/X/V, Ctrl+Insert, Shift+Insert,
// Shift+Delete), the primary selection (selected text is offered; the middle button pastes
// it), the mouse (click, drag, Shift+click, double-click selects a word). Line breaks and
// other control characters in pasted text become spaces.
//
// Ending: Enter ends with Commit, Escape with Cancel, losing the keyboard focus (the user
// clicked elsewhere) or the window being destroyed while shown (its owner window closes) with
// Commit. The end handler runs once per Show; the owner hides the window from it (Hide never
// reports an end).
//
// Threads: UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vkui/core/MRender.h"
#include "vkui/core/MWindow.h"

namespace VKUI {

class DREditWindow : public MWindow {
public:
    enum class End { Commit, Cancel };

    DREditWindow();
    ~DREditWindow() override;

    const wchar_t* GetWindowClassName() const override { return L"DREditWindow"; }
    const wchar_t* GetSuperClassName() const override { return L"Edit"; }
    long OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    // Creates the (hidden) window owned by `owner` over screenRect; true when it exists.
    bool CreateEdit(HWND owner, const CRect& screenRect);
    // Moves the window over screenRect (screen coordinates).
    void SetEditRect(const CRect& screenRect);
    // background: COLORREF; text: ARGB.
    void SetColors(COLORREF background, ARGB text);
    void SetEditFont(const FontSpec& font);
    // The most characters the text may hold (0: no limit).
    void SetLimitText(int limit) { limit_ = limit; }
    void SetEndHandler(std::function<void(End)> handler) { onEnd_ = std::move(handler); }

    void SetText(const CString& text);
    CString GetText() const { return text_; }
    // Selection from `anchor` to `caret` (character indices; the caret is where typing goes).
    void SetSel(int anchor, int caret);
    void SelectAll() { SetSel(0, static_cast<int>(text_.size())); }
    int GetCaret() const { return caret_; }
    int GetAnchor() const { return anchor_; }
    CString GetSelectedText() const;

    // Shows the window and gives it the keyboard focus.
    void Show();
    // Hides the window without reporting an end.
    void Hide();
    bool IsShown() const { return shown_; }

private:
    void Paint();
    void Invalidate();
    void OnKey(unsigned vk);
    void OnChar(char32_t ch);
    void InsertText(const CString& text);
    void DeleteRange(int from, int to);
    void MoveCaret(int to, bool extend);
    void Finish(End how);
    void Copy(bool primaryOnly);
    void PasteFrom(int which);
    void RestartBlink();
    void UpdateImeSpot();
    // Layout queries (character indices; x in client pixels, scroll applied).
    int NextStop(int from, int direction, bool byWord) const;
    int IndexAt(int x) const;
    int XOf(int index) const;
    void KeepCaretVisible();
    void WordAt(int index, int& from, int& to) const;

    CString text_;
    int caret_ = 0;
    int anchor_ = 0;
    int scroll_ = 0;
    int limit_ = 0;
    bool shown_ = false;
    bool focused_ = false;
    bool ending_ = false;
    bool dragging_ = false;
    bool caretOn_ = true;
    COLORREF background_ = 0xFFFFFF;
    ARGB textColour_ = 0xFF141414;
    FontSpec font_;
    std::function<void(End)> onEnd_;
    // Expires with the window object: clipboard answers arriving later are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace VKUI
