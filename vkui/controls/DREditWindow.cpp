#include "vkui/controls/DREditWindow.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "vkui/core/FontRegistry.h"
#include "vkui/core/TextUtil.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {

constexpr WPARAM kBlinkTimer = 1;
// Space between the window's left edge and the text.
constexpr int kPadding = 2;
constexpr ARGB kSelectionBack = 0xFF3584E4;
constexpr ARGB kSelectionText = 0xFFFFFFFF;

cairo_t* MeasureContext() {
    thread_local cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    thread_local cairo_t* cr = cairo_create(surface);
    return cr;
}

// The text laid out on one line in the field's font, with the byte offset of every
// character (Pango counts in UTF-8 bytes, the field in code points).
class TextLayout {
public:
    TextLayout(cairo_t* cr, const CString& text, const FontSpec& font) {
        layout_ = pango_cairo_create_layout(cr);
        PangoFontDescription* d = pango_font_description_new();
        std::string family = ResolveFontFamily(font.face) + ",sans-serif";
        pango_font_description_set_family(d, family.c_str());
        pango_font_description_set_absolute_size(d, std::max(1, font.size) * PANGO_SCALE);
        pango_font_description_set_weight(
            d, (font.style & FontStyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout_, d);
        pango_font_description_free(d);
        pango_layout_set_single_paragraph_mode(layout_, TRUE);
        std::string utf8;
        bytes_.reserve(text.size() + 1);
        for (wchar_t c : text) {
            bytes_.push_back(static_cast<int>(utf8.size()));
            utf8 += ToUtf8(std::wstring(1, c));
        }
        bytes_.push_back(static_cast<int>(utf8.size()));
        pango_layout_set_text(layout_, utf8.c_str(), static_cast<int>(utf8.size()));
        pango_layout_get_pixel_size(layout_, &width_, &height_);
    }
    ~TextLayout() { g_object_unref(layout_); }
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    PangoLayout* Get() const { return layout_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Length() const { return static_cast<int>(bytes_.size()) - 1; }
    // x of the caret before character `index`, unscrolled.
    int X(int index) const {
        PangoRectangle r;
        pango_layout_index_to_pos(layout_, bytes_[std::clamp(index, 0, Length())], &r);
        return PANGO_PIXELS(r.x);
    }
    int CharOfByte(int byte) const {
        auto it = std::lower_bound(bytes_.begin(), bytes_.end(), byte);
        return static_cast<int>(it - bytes_.begin());
    }
    // The character index nearest to unscrolled x.
    int IndexAt(int x) const {
        if (x >= width_)
            return Length();
        if (x <= 0)
            return 0;
        int byte = 0, trailing = 0;
        pango_layout_xy_to_index(layout_, x * PANGO_SCALE, 0, &byte, &trailing);
        return std::clamp(CharOfByte(byte) + trailing, 0, Length());
    }
    const PangoLogAttr* Attrs(int& n) const {
        return pango_layout_get_log_attrs_readonly(layout_, &n);
    }

private:
    PangoLayout* layout_;
    std::vector<int> bytes_;
    int width_ = 0, height_ = 0;
};

// Pasted or composed text on one line: breaks and tabs become spaces, other control
// characters go.
CString OneLine(const CString& in) {
    CString out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        wchar_t c = in[i];
        if (c == L'\r' && i + 1 < in.size() && in[i + 1] == L'\n')
            continue;
        if (c == L'\r' || c == L'\n' || c == L'\t' || c == 0x2028 || c == 0x2029)
            out += L' ';
        else if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0))
            out += c;
    }
    return out;
}

}  // namespace

DREditWindow::DREditWindow() : font_{L"", 15, FontStyleRegular} {}

DREditWindow::~DREditWindow() {
    onEnd_ = nullptr;
}

bool DREditWindow::CreateEdit(HWND owner, const CRect& screenRect) {
    if (!hwnd_)
        Create(owner, L"", WS_POPUP, WS_EX_TOOLWINDOW, screenRect);
    return hwnd_ != nullptr;
}

void DREditWindow::SetEditRect(const CRect& screenRect) {
    if (hwnd_ && GetWindowRect() != screenRect)
        MoveWindow(screenRect, 1);
    KeepCaretVisible();
}

void DREditWindow::SetColors(COLORREF background, ARGB text) {
    background_ = background;
    textColour_ = text;
    Invalidate();
}

void DREditWindow::SetEditFont(const FontSpec& font) {
    font_ = font;
    KeepCaretVisible();
    Invalidate();
}

void DREditWindow::SetText(const CString& text) {
    text_ = OneLine(text);
    if (limit_ > 0 && static_cast<int>(text_.size()) > limit_)
        text_.resize(limit_);
    caret_ = anchor_ = static_cast<int>(text_.size());
    scroll_ = 0;
    KeepCaretVisible();
    Invalidate();
}

void DREditWindow::SetSel(int anchor, int caret) {
    int n = static_cast<int>(text_.size());
    anchor_ = std::clamp(anchor, 0, n);
    caret_ = std::clamp(caret, 0, n);
    KeepCaretVisible();
    RestartBlink();
    Invalidate();
}

CString DREditWindow::GetSelectedText() const {
    int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    return text_.substr(from, to - from);
}

void DREditWindow::Show() {
    if (!hwnd_)
        return;
    shown_ = true;
    ending_ = false;
    Platform& p = Platform::Get();
    ShowWindow(SW_SHOW);
    if (p.GetFocus() != hwnd_)
        p.SetFocus(hwnd_);
    RestartBlink();
    Invalidate();
}

void DREditWindow::Hide() {
    shown_ = false;
    dragging_ = false;
    if (!hwnd_)
        return;
    KillTimer(kBlinkTimer);
    if (Platform::Get().GetCapture() == hwnd_)
        ReleaseCapture();
    ShowWindow(SW_HIDE);
}

void DREditWindow::Finish(End how) {
    if (ending_ || !shown_)
        return;
    ending_ = true;
    if (auto handler = onEnd_)
        handler(how);
    else
        Hide();
    ending_ = false;
}

// ---- Messages ----------------------------------------------------------------------------------

long DREditWindow::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) {
    Platform& p = Platform::Get();
    CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (msg) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_DESTROY:
            // Destroyed while shown (its owner window goes, or the window system closed it):
            // the text as typed is taken, as when the focus leaves.
            Finish(End::Commit);
            shown_ = focused_ = false;
            return 0;
        case WM_SETFOCUS:
            focused_ = true;
            p.SetImeEnabled(hwnd_, true);
            RestartBlink();
            UpdateImeSpot();
            Invalidate();
            return 0;
        case WM_KILLFOCUS:
            focused_ = false;
            dragging_ = false;
            KillTimer(kBlinkTimer);
            p.SetImeEnabled(hwnd_, false);
            Invalidate();
            // The user went elsewhere: the text as typed is taken.
            Finish(End::Commit);
            return 0;
        case WM_TIMER:
            if (wParam == kBlinkTimer) {
                caretOn_ = !caretOn_;
                Invalidate();
            }
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            OnKey(static_cast<unsigned>(wParam));
            return 0;
        case WM_CHAR:
            OnChar(static_cast<char32_t>(wParam));
            return 0;
        case WM_LBUTTONDOWN:
            SetCapture();
            dragging_ = true;
            MoveCaret(IndexAt(pt.x), (p.GetKeyState(VK_SHIFT) & 0x8000) != 0);
            return 0;
        case WM_MOUSEMOVE:
            if (dragging_)
                MoveCaret(IndexAt(pt.x), true);
            return 0;
        case WM_LBUTTONUP:
            if (dragging_) {
                dragging_ = false;
                ReleaseCapture();
                Copy(true);
            }
            return 0;
        case WM_LBUTTONDBLCLK: {
            int from = 0, to = 0;
            WordAt(IndexAt(pt.x), from, to);
            SetSel(from, to);
            Copy(true);
            return 0;
        }
        case WM_MBUTTONDOWN:
            MoveCaret(IndexAt(pt.x), false);
            PasteFrom(1);
            return 0;
        default:
            return MWindow::OnWindowMessage(msg, wParam, lParam);
    }
}

void DREditWindow::OnKey(unsigned vk) {
    Platform& p = Platform::Get();
    bool ctrl = (p.GetKeyState(VK_CONTROL) & 0x8000) != 0;
    bool shift = (p.GetKeyState(VK_SHIFT) & 0x8000) != 0;
    int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    bool selection = from != to;
    int n = static_cast<int>(text_.size());
    switch (vk) {
        case VK_LEFT:
            MoveCaret(selection && !shift ? from : NextStop(caret_, -1, ctrl), shift);
            break;
        case VK_RIGHT:
            MoveCaret(selection && !shift ? to : NextStop(caret_, 1, ctrl), shift);
            break;
        case VK_HOME:
            MoveCaret(0, shift);
            break;
        case VK_END:
            MoveCaret(n, shift);
            break;
        case VK_BACK:
            if (selection)
                DeleteRange(from, to);
            else
                DeleteRange(NextStop(caret_, -1, ctrl), caret_);
            break;
        case VK_DELETE:
            if (shift && selection) {
                Copy(false);
                DeleteRange(from, to);
            } else if (selection) {
                DeleteRange(from, to);
            } else {
                DeleteRange(caret_, NextStop(caret_, 1, ctrl));
            }
            break;
        case VK_INSERT:
            if (ctrl)
                Copy(false);
            else if (shift)
                PasteFrom(0);
            break;
        case 'A':
            if (ctrl)
                SetSel(0, n);
            break;
        case 'C':
            if (ctrl)
                Copy(false);
            break;
        case 'X':
            if (ctrl && selection) {
                Copy(false);
                DeleteRange(from, to);
            }
            break;
        case 'V':
            if (ctrl)
                PasteFrom(0);
            break;
        case VK_RETURN:
            Finish(End::Commit);
            break;
        case VK_ESCAPE:
            Finish(End::Cancel);
            break;
        default:
            break;
    }
}

void DREditWindow::OnChar(char32_t ch) {
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0) || ch > 0x10FFFF)
        return;
    InsertText(CString(1, static_cast<wchar_t>(ch)));
}

// ---- Editing -----------------------------------------------------------------------------------

void DREditWindow::InsertText(const CString& raw) {
    CString text = OneLine(raw);
    int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    text_.erase(from, to - from);
    if (limit_ > 0) {
        int room = std::max(0, limit_ - static_cast<int>(text_.size()));
        if (static_cast<int>(text.size()) > room)
            text.resize(room);
    }
    text_.insert(from, text);
    caret_ = anchor_ = from + static_cast<int>(text.size());
    KeepCaretVisible();
    RestartBlink();
    UpdateImeSpot();
    Invalidate();
}

void DREditWindow::DeleteRange(int from, int to) {
    int n = static_cast<int>(text_.size());
    from = std::clamp(from, 0, n);
    to = std::clamp(to, 0, n);
    if (from > to)
        std::swap(from, to);
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
    KeepCaretVisible();
    RestartBlink();
    UpdateImeSpot();
    Invalidate();
}

void DREditWindow::MoveCaret(int to, bool extend) {
    caret_ = std::clamp(to, 0, static_cast<int>(text_.size()));
    if (!extend)
        anchor_ = caret_;
    else if (anchor_ != caret_)
        Copy(true);
    KeepCaretVisible();
    RestartBlink();
    UpdateImeSpot();
    Invalidate();
}

void DREditWindow::Copy(bool primaryOnly) {
    CString selected = GetSelectedText();
    if (selected.empty())
        return;
    Platform& p = Platform::Get();
    if (!primaryOnly)
        p.SetClipboardText(Platform::Selection::Clipboard, selected);
    p.SetClipboardText(Platform::Selection::Primary, selected);
}

void DREditWindow::PasteFrom(int which) {
    // The answer may come after this window has gone (another program owns the selection).
    std::weak_ptr<int> alive = alive_;
    Platform::Get().RequestClipboardText(
        which == 1 ? Platform::Selection::Primary : Platform::Selection::Clipboard,
        [this, alive](const std::wstring& text) {
            if (alive.expired() || !shown_ || text.empty())
                return;
            InsertText(text);
        });
}

// ---- Layout ------------------------------------------------------------------------------------

int DREditWindow::NextStop(int from, int direction, bool byWord) const {
    TextLayout layout(MeasureContext(), text_, font_);
    int n = 0;
    const PangoLogAttr* attrs = layout.Attrs(n);
    int last = layout.Length();
    int i = std::clamp(from, 0, last);
    if (!attrs || n < last + 1)
        return std::clamp(i + direction, 0, last);
    if (direction < 0) {
        if (i == 0)
            return 0;
        --i;
        if (byWord)
            while (i > 0 && !attrs[i].is_word_start)
                --i;
        else
            while (i > 0 && !attrs[i].is_cursor_position)
                --i;
        return i;
    }
    if (i >= last)
        return last;
    ++i;
    if (byWord)
        while (i < last && !attrs[i].is_word_end)
            ++i;
    else
        while (i < last && !attrs[i].is_cursor_position)
            ++i;
    return i;
}

void DREditWindow::WordAt(int index, int& from, int& to) const {
    TextLayout layout(MeasureContext(), text_, font_);
    int n = 0;
    const PangoLogAttr* attrs = layout.Attrs(n);
    int last = layout.Length();
    from = to = std::clamp(index, 0, last);
    if (!attrs || n < last + 1) {
        from = 0;
        to = last;
        return;
    }
    while (from > 0 && !attrs[from].is_word_start)
        --from;
    while (to < last && !attrs[to].is_word_end)
        ++to;
}

int DREditWindow::IndexAt(int x) const {
    TextLayout layout(MeasureContext(), text_, font_);
    return layout.IndexAt(x - kPadding + scroll_);
}

int DREditWindow::XOf(int index) const {
    TextLayout layout(MeasureContext(), text_, font_);
    return kPadding + layout.X(index) - scroll_;
}

void DREditWindow::KeepCaretVisible() {
    TextLayout layout(MeasureContext(), text_, font_);
    int visible = std::max(1, GetClientRect().Width() - 2 * kPadding - 1);
    int x = layout.X(caret_);
    if (x - scroll_ < 0)
        scroll_ = x;
    else if (x - scroll_ > visible)
        scroll_ = x - visible;
    scroll_ = std::clamp(scroll_, 0, std::max(0, layout.Width() - visible));
}

void DREditWindow::RestartBlink() {
    caretOn_ = true;
    if (focused_ && hwnd_)
        SetTimer(kBlinkTimer, Platform::Get().GetCaretBlinkTime());
}

void DREditWindow::UpdateImeSpot() {
    if (!hwnd_ || !focused_)
        return;
    CRect client = GetClientRect();
    int x = XOf(caret_);
    Platform::Get().SetImeSpot(hwnd_, CRect(x, 0, x + 1, client.bottom));
}

void DREditWindow::Invalidate() {
    if (hwnd_)
        InvalidateRect(nullptr, 0);
}

// ---- Painting ----------------------------------------------------------------------------------

void DREditWindow::Paint() {
    Platform& p = Platform::Get();
    CRect update;
    BackBuffer* buffer = p.BeginPaint(hwnd_, update);
    if (!buffer)
        return;
    CRect client = GetClientRect();
    {
        DC dc(buffer->Surface(), 0, 0);
        HDC hdc = &dc;
        MRender::FillSolidRect(hdc, client, background_);
        cairo_t* cr = dc.Cairo();
        TextLayout layout(cr, text_, font_);
        int y = (client.Height() - layout.Height()) / 2;
        int x = kPadding - scroll_;
        DCSave save(hdc);
        cairo_rectangle(cr, 0, 0, client.Width(), client.Height());
        cairo_clip(cr);
        MRender::SetSource(hdc, textColour_);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout.Get());
        int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
        if (from != to) {
            // The selected part again, in white on the selection colour.
            int x0 = x + layout.X(from), x1 = x + layout.X(to);
            CRect sel(std::min(x0, x1), y, std::max(x0, x1), y + layout.Height());
            MRender::DrawColor(hdc, sel, focused_ ? kSelectionBack : 0xFFB0B0B0);
            DCSave inner(hdc);
            cairo_rectangle(cr, sel.left, sel.top, sel.Width(), sel.Height());
            cairo_clip(cr);
            MRender::SetSource(hdc, kSelectionText);
            cairo_move_to(cr, x, y);
            pango_cairo_show_layout(cr, layout.Get());
        }
        if (focused_ && caretOn_) {
            int cx = x + layout.X(caret_);
            MRender::DrawColor(hdc, CRect(cx, y, cx + 1, y + layout.Height()),
                               (textColour_ & 0xFFFFFF) | 0xFF000000u);
        }
    }
    p.EndPaint(hwnd_, client);
}

}  // namespace VKUI
