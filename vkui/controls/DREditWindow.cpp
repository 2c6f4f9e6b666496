/*
 * Implements the text field: a TextEditModel holds the text, caret, selection and undo, and a
 * TextLayout built lazily from DisplayText measures and draws it. TextOrigin maps layout
 * coordinates to client coordinates, applying alignment and the scroll offsets, and IndexAtPoint
 * and GetCaretRect convert through it. Every caret or selection move funnels into CaretMoved
 * (scroll into view, place the caret through the manager, repaint), and every user edit into
 * UserChanged, which also drops the layout and sends code 26. Clipboard reads complete later
 * through callbacks that check the shared alive_ flag before touching the control.
 */
#include "vkui/controls/DREditWindow.h"
#include "vkui/controls/ControlDrawing.h"

#include <cairo.h>

#include <algorithm>

#include "vkui/controls/MPanel.h"
#include "vkui/controls/TextLayout.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"
#include "vkui/core/TextUtil.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {

// Notification codes passed to SendMessageW, with the meanings listed on the class.
constexpr unsigned kCodeChanged = 26;
constexpr unsigned kCodeChar = 15;
constexpr unsigned kCodeEnter = 30;
constexpr unsigned kCodeEscape = 31;
constexpr unsigned kCodeKillFocus = 32;
// Virtual-key code an input method reports while composing; TypesCharacter counts it so
// composition keys never reach hot keys.
constexpr unsigned VK_PROCESSKEY = 0xE5;

// Reads the live key state (high bit set while held) rather than the modifiers passed to
// OnControlKeyDown.
bool Down(unsigned vk) {
    return (Platform::Get().GetKeyState(vk) & 0x8000) != 0;
}

// Keys that type a character: while a field is focused they belong to it, not to hot keys.
bool TypesCharacter(unsigned vk) {
    return vk == VK_SPACE || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ||
           (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) || (vk >= VK_OEM_1 && vk <= VK_OEM_3) ||
           (vk >= VK_OEM_4 && vk <= VK_OEM_7) || vk == VK_PROCESSKEY;
}

}  // namespace

// The base gets an empty title; the text goes through the model and title_ is copied back from it,
// so title_ matches what the model holds.
DREditWindow::DREditWindow(MObject* parent, unsigned id, CRect rect, const wchar_t* title,
                           int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1),
      alive_(std::make_shared<bool>(true)) {
    tabStop_ = 1;
    dblClkAware_ = 1;
    frames_ = 4;
    model_.SetText(title ? title : L"");
    title_ = model_.Text();
}

// The flag is cleared first so a clipboard reply arriving after destruction does nothing; the
// caret is hidden only if the manager's caret still belongs to this control.
DREditWindow::~DREditWindow() {
    *alive_ = false;
    if (focused_ && manager_ && manager_->GetCurrentCaretObject() == this)
        manager_->ShowCaret(0);
}

// ---- Text ------------------------------------------------------------------------------------

void DREditWindow::SetControlTitle(const wchar_t* title) {
    SetEditText(title);
}

// Sends no notification; the scroll offsets go back to 0 before CaretMoved recomputes them, so a
// new text is not shown at the old offset.
void DREditWindow::SetEditText(const wchar_t* text) {
    model_.SetText(text ? text : L"");
    title_ = model_.Text();
    layout_.reset();
    scrollX_ = scrollY_ = 0;
    CaretMoved();
}

void DREditWindow::SetEditTextUtf8(const std::string& text) {
    SetEditText(FromUtf8(text).c_str());
}

std::string DREditWindow::GetEditTextUtf8() const {
    return ToUtf8(model_.Text());
}

// Zero or negative limits become 0, which the class treats as no limit.
void DREditWindow::SetLimitText(int limit) {
    model_.SetLimit(limit > 0 ? static_cast<std::size_t>(limit) : 0);
}

void DREditWindow::EnableMultLine(int on) {
    model_.SetMultiLine(on != 0);
    layout_.reset();
    UpdateControl(1, 0);
}

// A null character keeps the current mask; the layout is dropped anyway because it is built from
// DisplayText.
void DREditWindow::SetPassWordChar(wchar_t ch) {
    if (ch)
        passwordChar_ = ch;
    layout_.reset();
    UpdateControl(1, 0);
}

void DREditWindow::EnablePassWord(int on) {
    password_ = on ? 1 : 0;
    layout_.reset();
    UpdateControl(1, 0);
}

void DREditWindow::SetTipInfo(const wchar_t* text) {
    hint_ = text ? text : L"";
    UpdateControl(1, 0);
}

void DREditWindow::SetEditFont(const CString& face, int size, int style) {
    SetFont(face, size, style);
    layout_.reset();
    CaretMoved();
}

void DREditWindow::SetTextFont(CString face) {
    MControlFont::SetTextFont(std::move(face));
    layout_.reset();
}

// In password mode one mask character per model character (5 characters give 5 copies of
// passwordChar_), so layout indices stay equal to model indices.
CString DREditWindow::DisplayText() const {
    return password_ ? CString(model_.Length(), passwordChar_) : model_.Text();
}

// Inspection sees the masked text, never the password.
void DREditWindow::Inspect(InspectState& out) const {
    out.text = DisplayText();
}

// ---- Layout ----------------------------------------------------------------------------------

CRect DREditWindow::TextBox() const {
    // A 2-pixel inset on every side: a 100x24 control gives a 96x20 box.
    CRect box = rect_;
    box.DeflateRect(2, 2);
    return box;
}

// Built on first use and cached in the mutable layout_, so const callers can build it. A
// multi-line field wraps at the box width (at least 1, so a collapsed box still gets a positive
// width); a single line passes 0.
const TextLayout& DREditWindow::Layout() const {
    if (!layout_) {
        int wrap = model_.MultiLine() ? std::max(1, TextBox().Width()) : 0;
        layout_ = std::make_unique<TextLayout>(DisplayText(), GetFontSpec(), wrap);
    }
    return *layout_;
}

void DREditWindow::InvalidateLayout() {
    layout_.reset();
}

// Multi-line text starts at the box's left edge, shifted up by scrollY_. A single line follows
// hAlign_ only while it fits and is unscrolled: box left 10, width 100, text 40 wide, centred
// gives x = 10 + 30 = 40. Vertically, vAlign_ bits 0 mean top, 8 bottom, anything else centred.
CPoint DREditWindow::TextOrigin() const {
    CRect box = TextBox();
    const TextLayout& l = Layout();
    if (model_.MultiLine())
        return {box.left, box.top - scrollY_};
    CSize size = l.Size();
    int x = box.left - scrollX_;
    if (size.cx <= box.Width() && scrollX_ == 0) {
        // A text that fits follows the horizontal alignment.
        if ((hAlign_ & 3) == 1)
            x = box.left + (box.Width() - size.cx) / 2;
        else if ((hAlign_ & 3) == 2)
            x = box.right - size.cx - 1;
    }
    int h = l.LineHeight();
    int y = (vAlign_ & 0xC) == 0   ? box.top
            : (vAlign_ & 0xC) == 8 ? box.bottom - h
                                   : box.top + (box.Height() - h) / 2;
    return {x, y};
}

// Subtracts the text origin so the layout sees its own coordinates.
std::size_t DREditWindow::IndexAtPoint(CPoint client) const {
    CPoint o = TextOrigin();
    return Layout().IndexAt(client.x - o.x, client.y - o.y);
}

// Only a size change drops the layout, because the wrap width depends on the box width; a move
// keeps it but still moves the caret.
void DREditWindow::SetControlRect(CRect rect) {
    bool resized = rect.Width() != rect_.Width() || rect.Height() != rect_.Height();
    MControlFont::SetControlRect(rect);
    if (resized)
        layout_.reset();
    if (focused_)
        PlaceCaret();
}

int DREditWindow::GetTextHeight() const {
    return Layout().Size().cy;
}

// Clamped to 0..(text height − box height): text 300 tall in a 96-pixel box scrolls at most 204,
// so 500 becomes 204. An unchanged value returns before OnScrolled.
void DREditWindow::SetScrollPosY(int pixels) {
    int maxScroll = std::max(0, GetTextHeight() - TextBox().Height());
    int y = std::clamp(pixels, 0, maxScroll);
    if (y == scrollY_)
        return;
    scrollY_ = y;
    PlaceCaret();
    UpdateControl(1, 0);
    OnScrolled();
}

// Multi-line: scrollY_ moves just enough to bring the caret's bottom, then its top, inside the
// box; the top check runs last, so a caret taller than the box shows its top. OnScrolled fires
// only if the offset changed.
void DREditWindow::ScrollIntoView() {
    CRect box = TextBox();
    const TextLayout& l = Layout();
    CRect caret = l.CaretRect(model_.Caret());
    if (model_.MultiLine()) {
        int before = scrollY_;
        int maxScroll = std::max(0, l.Size().cy - box.Height());
        if (caret.bottom - scrollY_ > box.Height())
            scrollY_ = caret.bottom - box.Height();
        if (caret.top - scrollY_ < 0)
            scrollY_ = caret.top;
        scrollY_ = std::clamp(scrollY_, 0, maxScroll);
        if (scrollY_ != before)
            OnScrolled();
        return;
    }
    // Single line keeps caret.left − scrollX_ within 0..width−1: width 100, caret at 150, scrollX_
    // 0 gives scrollX_ = 51 and the caret in column 99. The +1 lets the caret after the last
    // character reach that column.
    int width = box.Width();
    int maxScroll = std::max(0, l.Size().cx - width + 1);
    if (caret.left - scrollX_ > width - 1)
        scrollX_ = caret.left - width + 1;
    if (caret.left - scrollX_ < 0)
        scrollX_ = caret.left;
    scrollX_ = std::clamp(scrollX_, 0, maxScroll);
}

// Walks up through MControl parents and returns ContentToClient(0,0) of the nearest MPanel; a
// non-control parent or no panel gives (0,0).
CPoint DREditWindow::WindowOffset() const {
    // Content coordinates of scrolling panels above us move on the screen by their offsets.
    for (MObject* p = parent_; p;) {
        auto* c = dynamic_cast<MControl*>(p);
        if (!c)
            break;
        if (auto* panel = dynamic_cast<MPanel*>(c)) {
            CPoint zero = panel->ContentToClient(CPoint(0, 0));
            return zero;
        }
        p = c->GetParantObject();
    }
    return {0, 0};
}

// The layout's caret rect, moved by the text origin and then by the panel offset into window
// coordinates.
CRect DREditWindow::GetCaretRect() const {
    if (!focused_)
        return {};
    CPoint o = TextOrigin();
    CRect c = Layout().CaretRect(model_.Caret());
    CPoint off = WindowOffset();
    c.OffsetRect(o.x + off.x, o.y + off.y);
    return c;
}

// Needs both a manager and the focus. The caret counts as visible from one pixel left of the box
// to its right edge; outside that it is hidden instead of moved.
void DREditWindow::PlaceCaret() {
    if (!manager_ || !focused_)
        return;
    CRect c = GetCaretRect();
    CRect box = TextBox();
    // A caret scrolled outside the box is not drawn.
    if (c.left < box.left - 1 || c.left > box.right) {
        manager_->ShowCaret(0);
        return;
    }
    // A 1-pixel-wide caret as tall as the caret rect; the input method is then told the same rect
    // so its window follows the caret.
    manager_->CreateCaret(nullptr, 1, c.Height());
    manager_->SetCaretPos(this, c.left, c.top);
    manager_->ShowCaret(1);  // restarts the blink: the caret shows while typing
    if (HWND h = manager_->GetPaintWnd())
        Platform::Get().SetImeSpot(h, c);
}

// Scrolling must come first: PlaceCaret and the repaint use the new offsets.
void DREditWindow::CaretMoved() {
    ScrollIntoView();
    PlaceCaret();
    UpdateControl(1, 0);
}

// The layout is dropped before CaretMoved because ScrollIntoView measures the new text.
void DREditWindow::UserChanged() {
    title_ = model_.Text();
    layout_.reset();
    CaretMoved();
    SendMessageW(kCodeChanged, 0, 0);
}

// ---- Focus -----------------------------------------------------------------------------------

int DREditWindow::SetControlFocus(int focus) {
    // Work is done only on a real change of focus; repeated calls with the same value just reach
    // the base.
    bool was = focused_ != 0;
    focused_ = focus ? 1 : 0;
    if (focused_ && !was) {
        // Tabbing into a field selects its text, as on every desktop; a click places the
        // caret itself right after this.
        if (manager_ && manager_->IsFocusVisible())
            model_.SelectAll();
        if (manager_)
            if (HWND h = manager_->GetPaintWnd())
                Platform::Get().SetImeEnabled(h, true);
        CaretMoved();
    } else if (!focused_ && was) {
        // Ends any drag so later mouse moves do not extend the selection of an unfocused field.
        dragging_ = false;
        if (manager_) {
            if (manager_->GetCurrentCaretObject() == this)
                manager_->ShowCaret(0);
            if (HWND h = manager_->GetPaintWnd())
                Platform::Get().SetImeEnabled(h, false);
        }
        UpdateControl(1, 0);
        SendMessageW(kCodeKillFocus, 0, 0);
    }
    // The base is called last on both paths.
    return MControlFont::SetControlFocus(focus);
}

// Disabling or hiding a focused field drops its focus, which hides the caret, turns the input
// method off and sends code 32.
void DREditWindow::SetControlEnabled(int enabled) {
    MControlFont::SetControlEnabled(enabled);
    if (!enabled && focused_)
        SetControlFocus(0);
}

void DREditWindow::SetControlVisible(int visible) {
    MControlFont::SetControlVisible(visible);
    if (!visible && focused_)
        SetControlFocus(0);
}

// ---- Clipboard ---------------------------------------------------------------------------------

void DREditWindow::SetSel(long start, long end) {
    model_.SetSel(start, end);
    CaretMoved();
}

void DREditWindow::GetSel(long& start, long& end) const {
    start = static_cast<long>(model_.SelStart());
    end = static_cast<long>(model_.SelEnd());
}

// UserChanged, and with it code 26, runs only when the model reports that the insert changed
// something.
void DREditWindow::ReplaceSel(const wchar_t* text) {
    if (model_.Insert(text ? text : L""))
        UserChanged();
}

void DREditWindow::Copy() {
    // A password is never handed out.
    if (password_ || !model_.HasSelection())
        return;
    Platform::Get().SetClipboardText(Platform::Selection::Clipboard, model_.SelectedText());
}

// Same conditions as Copy plus writable; the selection is copied, then Backspace is called to
// remove it.
void DREditWindow::Cut() {
    if (readOnly_ || password_ || !model_.HasSelection())
        return;
    Copy();
    if (model_.Backspace())
        UserChanged();
}

// Read-only is checked here again because an asynchronous paste may complete after the field
// became read-only.
void DREditWindow::PasteText(const std::wstring& text) {
    if (readOnly_ || text.empty())
        return;
    if (model_.Insert(text))
        UserChanged();
}

// The reply may come after this call returns; the callback locks a weak copy of alive_ and does
// nothing if the control is gone.
void DREditWindow::Paste() {
    if (readOnly_)
        return;
    std::weak_ptr<bool> alive = alive_;
    Platform::Get().RequestClipboardText(Platform::Selection::Clipboard,
                                         [this, alive](const std::wstring& text) {
                                             auto live = alive.lock();
                                             if (live && *live)
                                                 PasteText(text);
                                         });
}

void DREditWindow::Undo() {
    if (!readOnly_ && model_.Undo())
        UserChanged();
}

// The selection becomes the primary selection that a middle click elsewhere pastes; passwords are
// never published.
void DREditWindow::PublishPrimary() {
    if (!password_ && model_.HasSelection())
        Platform::Get().SetClipboardText(Platform::Selection::Primary, model_.SelectedText());
}

// ---- Keyboard ----------------------------------------------------------------------------------

long DREditWindow::OnWindowMessage(unsigned msg, unsigned wParam, long lParam) {
    // A hidden or disabled field handles no messages.
    if (!visible_ || !enabled_)
        return 0;
    // Control characters below 0x20 and DEL are swallowed without inserting. Other characters are
    // reported with code 15 first, even in a read-only field.
    if (msg == WM_CHAR && focused_) {
        auto ch = static_cast<wchar_t>(wParam);
        if (ch < 0x20 || ch == 0x7F)
            return 1;  // Enter, Tab and Backspace arrive as keys
        if (charMessage_)
            SendMessageW(kCodeChar, wParam, 0);
        if (!readOnly_ && model_.Insert(std::wstring(1, ch)))
            UserChanged();
        return 1;
    }
    // The point arrives in window coordinates and is moved into content coordinates by the panel
    // offset. The caret moves there without selecting, and the primary selection is inserted at it
    // when it arrives; this works without the focus.
    if (msg == WM_MBUTTONUP && !readOnly_) {
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        CPoint off = WindowOffset();
        pt.x -= off.x, pt.y -= off.y;
        if (!rect_.PtInRect(pt))
            return 0;
        model_.MoveTo(IndexAtPoint(pt), false);
        std::weak_ptr<bool> alive = alive_;
        Platform::Get().RequestClipboardText(Platform::Selection::Primary,
                                             [this, alive](const std::wstring& text) {
                                                 auto live = alive.lock();
                                                 if (live && *live)
                                                     PasteText(text);
                                             });
        return 1;
    }
    return 0;
}

// Computes the target index, then MoveTo extends the selection when Shift is held. Returns false
// for keys it leaves alone, so Up, Down, Page Up and Page Down in a single line go on to other
// controls.
bool DREditWindow::HandleNavigation(unsigned vk, bool shift, bool ctrl) {
    const TextLayout& l = Layout();
    std::size_t caret = model_.Caret(), n = model_.Length();
    bool multi = model_.MultiLine();
    std::size_t to;
    switch (vk) {
        case VK_LEFT:
            // Left or Right without modifiers collapses a selection to its edge instead of moving
            // one character.
            if (model_.HasSelection() && !shift && !ctrl)
                to = model_.SelStart();
            else
                to = ctrl ? model_.WordLeft(caret) : (caret ? caret - 1 : 0);
            break;
        case VK_RIGHT:
            if (model_.HasSelection() && !shift && !ctrl)
                to = model_.SelEnd();
            else
                to = ctrl ? model_.WordRight(caret) : std::min(n, caret + 1);
            break;
        case VK_HOME:
            // Home and End use the caret's laid-out line, so in a wrapped field they go to the
            // visual line's ends; Ctrl or a single line means the whole text.
            to = ctrl || !multi ? 0 : l.LineStart(l.LineOf(caret));
            break;
        case VK_END:
            to = ctrl || !multi ? n : l.LineEnd(l.LineOf(caret));
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: {
            if (!multi)
                return false;
            // A page moves the box height in lines minus one, at least 1: a 96-pixel box with
            // 16-pixel lines moves 5 lines.
            int lines = vk == VK_UP || vk == VK_DOWN
                            ? 1
                            : std::max(1, TextBox().Height() / l.LineHeight() - 1);
            int line = l.LineOf(caret) + (vk == VK_UP || vk == VK_PRIOR ? -lines : lines);
            if (line < 0) {
                to = 0;
            } else if (line >= l.LineCount()) {
                to = n;
            } else {
                // Keeps the caret's x: the index hit at the same left on the target line's
                // vertical middle. Past the first or last line the caret goes to 0 or to the end.
                CRect c = l.CaretRect(caret);
                CRect target = l.CaretRect(l.LineStart(line));
                to = l.IndexAt(c.left, target.top + target.Height() / 2);
            }
            break;
        }
        default:
            return false;
    }
    model_.MoveTo(to, shift);
    // A Shift move changes the selection, so it is published as the primary selection.
    if (shift)
        PublishPrimary();
    CaretMoved();
    return true;
}

// Modifiers are read live. Order: navigation, editing keys, Ctrl shortcuts, then character keys
// are claimed. Alt combinations return 0 so hot keys and menus still get them.
int DREditWindow::OnControlKeyDown(unsigned vk, unsigned repeat, unsigned modifiers) {
    if (!focused_ || !visible_ || !enabled_)
        return MControlFont::OnControlKeyDown(vk, repeat, modifiers);
    bool shift = Down(VK_SHIFT), ctrl = Down(VK_CONTROL), alt = Down(VK_MENU);
    if (alt)
        return 0;
    if (HandleNavigation(vk, shift, ctrl))
        return 1;
    switch (vk) {
        case VK_BACK:
            if (!readOnly_ && model_.Backspace(ctrl))
                UserChanged();
            return 1;
        case VK_DELETE:
            // Shift+Delete cuts; any other Delete, including Ctrl+Shift+Delete, deletes with the
            // Ctrl flag passed on to the model.
            if (shift && !ctrl)
                Cut();
            else if (!readOnly_ && model_.Delete(ctrl))
                UserChanged();
            return 1;
        case VK_INSERT:
            if (ctrl && !shift)
                Copy();
            else if (shift && !ctrl)
                Paste();
            return 1;
        case VK_RETURN:
            // Enter inserts a line break in a multi-line field and only notifies (code 30) in a
            // single line.
            if (model_.MultiLine()) {
                if (!readOnly_ && model_.Insert(L"\n"))
                    UserChanged();
            } else {
                SendMessageW(kCodeEnter, 0, 0);
            }
            return 1;
        case VK_ESCAPE:
            SendMessageW(kCodeEscape, 0, 0);
            return 1;
        default:
            break;
    }
    // Ctrl+Z and Ctrl+Y both call Undo; other Ctrl keys return 0 and stay free for hot keys.
    if (ctrl) {
        switch (vk) {
            case 'A':
                model_.SelectAll();
                PublishPrimary();
                CaretMoved();
                return 1;
            case 'C':
                Copy();
                return 1;
            case 'X':
                Cut();
                return 1;
            case 'V':
                Paste();
                return 1;
            case 'Z':
            case 'Y':
                Undo();
                return 1;
            default:
                return 0;
        }
    }
    // Typing keys are claimed without acting: the text arrives through WM_CHAR, and claiming them
    // keeps other controls' hot keys from firing.
    return TypesCharacter(vk) ? 1 : 0;
}

// ---- Mouse -------------------------------------------------------------------------------------

int DREditWindow::OnControlSetCursor(unsigned, CPoint pt) {
    // The I-beam shows over the whole control rect, frame included.
    if (!rect_.PtInRect(pt))
        return 0;
    Platform::Get().SetCursor(CursorShape::IBeam);
    return 1;
}

// While dragging, every move extends the selection to the pointer, even outside the rect.
int DREditWindow::OnControlMouseMove(unsigned, CPoint pt) {
    if (dragging_) {
        model_.MoveTo(IndexAtPoint(pt), true);
        CaretMoved();
        return 1;
    }
    return rect_.PtInRect(pt) ? 1 : 0;
}

// Taking the focus may select all (when focus is visible); the MoveTo right after replaces that
// with the click position, or extends from the anchor with Shift.
int DREditWindow::OnControlLButtonDown(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    if (!focused_)
        SetControlFocus(1);
    model_.MoveTo(IndexAtPoint(pt), Down(VK_SHIFT));
    dragging_ = true;
    CaretMoved();
    return 1;
}

// Ending a drag publishes whatever it selected.
int DREditWindow::OnControlLButtonUp(unsigned, CPoint) {
    if (!dragging_)
        return 0;
    dragging_ = false;
    PublishPrimary();
    return 1;
}

// Ends the drag so the following mouse moves do not change the selected word.
int DREditWindow::OnControlLButtonDblClk(unsigned, CPoint pt) {
    if (!enabled_ || !rect_.PtInRect(pt))
        return 0;
    model_.SelectWord(IndexAtPoint(pt));
    dragging_ = false;
    PublishPrimary();
    CaretMoved();
    return 1;
}

// Acts only when a multi-line text overflows. Each notch moves three lines (48 pixels with
// 16-pixel lines); direction 1 scrolls toward the end, any other value toward the start.
int DREditWindow::OnControlScroll(int, unsigned direction, CPoint) {
    if (!model_.MultiLine())
        return 0;
    const TextLayout& l = Layout();
    int maxScroll = std::max(0, l.Size().cy - TextBox().Height());
    if (maxScroll == 0)
        return 0;
    int step = 3 * l.LineHeight();
    SetScrollPosY(std::clamp(scrollY_ + (direction == 1 ? step : -step), 0, maxScroll));
    return 1;
}

// ---- Drawing -----------------------------------------------------------------------------------

void DREditWindow::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

// The decoration is drawn first, then the text clipped to the text box; DCSave undoes the clip
// when it goes out of scope. Disabled text is grey.
void DREditWindow::RenderControl(HDC& hdc, CRect rect) {
    DrawDecoration(hdc, rect);
    CRect box = TextBox();
    DCSave save(hdc);
    cairo_rectangle(hdc->Cairo(), box.left, box.top, box.Width(), box.Height());
    cairo_clip(hdc->Cairo());
    ARGB colour = enabled_ ? textColour_ : 0xFF808080;
    // An empty field shows the hint instead. The hint has its own layout, so its horizontal
    // position is recomputed from its own width; TextOrigin measured the empty text.
    if (model_.Length() == 0) {
        if (!hint_.empty()) {
            TextLayout hint(hint_, GetFontSpec(), model_.MultiLine() ? box.Width() : 0);
            CPoint o = TextOrigin();
            if (!model_.MultiLine() && (hAlign_ & 3) != 0) {
                int w = hint.Size().cx;
                o.x = (hAlign_ & 3) == 1 ? box.left + (box.Width() - w) / 2 : box.right - w - 1;
            }
            hint.Draw(hdc, o.x, o.y, hintColour_);
        }
        return;
    }
    const TextLayout& l = Layout();
    CPoint o = TextOrigin();
    // The selection shows only while focused, as at most 64 rectangles in the accent colour with
    // alpha 0x66, drawn before the text so the text stays on top.
    if (focused_ && model_.HasSelection()) {
        CRect runs[64];
        int n = l.SelectionRects(model_.SelStart(), model_.SelEnd(), runs, 64);
        ARGB sel = (kAccentColor & 0x00FFFFFF) | 0x66000000u;
        for (int i = 0; i < n; ++i) {
            CRect r = runs[i];
            r.OffsetRect(o.x, o.y);
            MRender::DrawColor(hdc, r, sel);
        }
    }
    l.Draw(hdc, o.x, o.y, colour);
}

}  // namespace VKUI
