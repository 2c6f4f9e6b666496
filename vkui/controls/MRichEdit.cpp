/*
 * Registers "MRichEdit" and hosts a multi-line editor as child 3 inside a panel whose own content
 * scrolling is off. The editor's scrolls and change notifications run OnTxViewChanged, which sizes
 * the panel's vertical bar from the text height; moving the bar comes back through OnMessage,
 * which sets the editor's scroll position by the reverse mapping. The other methods pass text,
 * selection and settings to the editor, and TxSendMessage offers them as window-style messages.
 */
#include "vkui/controls/MRichEdit.h"

#include <algorithm>
#include <cwchar>

#include "vkui/controls/CScrollVertical.h"
#include "vkui/controls/ControlDrawing.h"
#include "vkui/controls/DREditWindow.h"
#include "vkui/core/ControlFactory.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"MRichEdit", [](const ControlArgs& a) -> MControl* {
    return new MRichEdit(a.parent, a.id, a.rect, a.title, a.p1, a.p2);
});
// Ids 1 and 2 are the panel's scroll bars, so the editor takes 3.
constexpr unsigned kEditorId = 3;
constexpr int kPadding = 4;

// The editor inside a rich edit: tells its host when the text scrolls.
class HostedEditor : public DREditWindow {
public:
    HostedEditor(MRichEdit* host, const wchar_t* text)
        : DREditWindow(host, kEditorId, CRect(), text), host_(host) {
        // The editor is no tab stop of its own; the rich edit is (tabStop_ = 1 below) and hands
        // focus on in SetControlFocus.
        tabStop_ = 0;
    }

protected:
    void OnScrolled() override { host_->OnTxViewChanged(); }
    CRect TextBox() const override { return rect_; }

private:
    MRichEdit* host_;
};
}  // namespace

MRichEdit::MRichEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title, int visible,
                     int enabled)
    : MPanel(parent, id, rect, visible), editor_(new HostedEditor(this, title)) {
    enabled_ = enabled;
    tabStop_ = 1;
    scrollEnabled_ = 0;  // the bar follows the editor, not the children
    editor_->EnableMultLine(1);
    // The editor is created with an empty rect and sized only once it is a child;
    // KeepScrollBarsOnTop then puts the bars after it in the list so they stay drawn above the
    // text.
    AddControl(editor_);
    editor_->SetControlRect(EditorRect());
    KeepScrollBarsOnTop();
}

MRichEdit::~MRichEdit() = default;

void MRichEdit::InitControl(PaintManager* manager) {
    MPanel::InitControl(manager);
    editor_->SetTextColor(textColour_);
    editor_->SetFont(face_, fontSize_, fontStyle_);
    OnTxViewChanged();
}

CRect MRichEdit::EditorRect() const {
    // Example: a panel at 0,0,200,100 with bar width 5 gives the editor 4,4,191,96.
    CRect r = rect_;
    r.DeflateRect(kPadding, kPadding);
    r.right -= barWidth_;
    return r;
}

void MRichEdit::SetControlRect(CRect rect) {
    // The base layout runs first; resizing the editor and calling OnTxViewChanged after it leaves
    // the bar set from the text's height.
    MPanel::SetControlRect(rect);
    editor_->SetControlRect(EditorRect());
    OnTxViewChanged();
}

int MRichEdit::SetControlFocus(int focus) {
    int r = MPanel::SetControlFocus(focus);
    // Only gaining focus is passed to the editor.
    if (focus)
        editor_->SetControlFocus(1);
    return r;
}

void MRichEdit::OnTxViewChanged() {
    CScrollVertical* bar = GetScrollVertical();
    int text = editor_->GetTextHeight(), box = editor_->GetRect().Height();
    // The bar shows only for multi-line text taller than its box, so maxScroll below is at least
    // 1.
    bool show = editor_->Model().MultiLine() && text > box;
    bar->SetVisible(show ? 1 : 0, 1);
    if (!show)
        return;
    int maxScroll = text - box;
    bar->SetScrollSize(box, 10);
    bar->SetScrollMaxRange(text);
    // Maps the editor's scroll, 0..maxScroll, onto the bar's range 0..text. Example: text 300 and
    // box 100 give maxScroll 200; a scroll of 100 puts the bar at 150.
    bar->SetScrollCurrentPos(
        static_cast<int>(static_cast<long long>(editor_->GetScrollPosY()) * text / maxScroll));
}

long MRichEdit::OnTxNotify(unsigned code, unsigned wParam, long lParam) {
    // Code 26 is a text change, which can change the text height.
    if (code == 26)
        OnTxViewChanged();
    // Every editor notification goes to the parent under the rich edit's own id; with no parent
    // the result is 0.
    return parent_ ? parent_->OnBaseMessage(id_, code, wParam, lParam) : 0;
}

long MRichEdit::OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) {
    if (id == kEditorId)
        return OnTxNotify(code, wParam, lParam);
    // Code 8 from child 1 is the vertical bar's position report sent by MScroll::NotifyOwner.
    if (id == 1 && code == 8) {
        // The bar moved: position / range of the text's scrollable height.
        int text = editor_->GetTextHeight(), box = editor_->GetRect().Height();
        int range = std::max(1, GetScrollVertical()->GetScrollMaxRange());
        // Reverse of OnTxViewChanged: text 300, box 100 and range 300 turn position 150 into 150 *
        // 200 / 300 = 100. The range is at least 1, so a zero range cannot divide by zero.
        editor_->SetScrollPosY(
            static_cast<int>(static_cast<long long>(wParam) * std::max(0, text - box) / range));
        return 0;
    }
    return MPanel::OnMessage(id, code, wParam, lParam);
}

int MRichEdit::TxSendMessage(unsigned msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT r = 0;
    switch (msg) {
        case WM_SETTEXT:
            SetEditText(reinterpret_cast<const wchar_t*>(lParam));
            r = 1;
            break;
        case WM_GETTEXT: {
            auto* out = reinterpret_cast<wchar_t*>(lParam);
            CString text = GetEditText();
            // A null buffer or zero size copies nothing and reports 0.
            if (!out || wParam == 0)
                break;
            // At most wParam - 1 characters, then a terminator. Example: "hello" with wParam 3
            // writes "he" and returns 2.
            std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
            std::wmemcpy(out, text.c_str(), n);
            out[n] = L'\0';
            r = static_cast<LRESULT>(n);
            break;
        }
        case WM_GETTEXTLENGTH:
            r = static_cast<LRESULT>(editor_->Model().Length());
            break;
        case EM_GETSEL: {
            long s, e;
            editor_->GetSel(s, e);
            // Each out pointer is written only when given; the pair is also packed into the
            // result, start low and end high.
            if (auto* ps = reinterpret_cast<unsigned long*>(wParam))
                *ps = static_cast<unsigned long>(s);
            if (auto* pe = reinterpret_cast<unsigned long*>(lParam))
                *pe = static_cast<unsigned long>(e);
            r = MAKELPARAM(static_cast<int>(s), static_cast<int>(e));
            break;
        }
        case EM_SETSEL:
            editor_->SetSel(static_cast<long>(wParam), static_cast<long>(lParam));
            break;
        case EM_REPLACESEL:
            editor_->ReplaceSel(reinterpret_cast<const wchar_t*>(lParam));
            break;
        case EM_LIMITTEXT:
            editor_->SetLimitText(static_cast<int>(wParam));
            break;
        case EM_SETREADONLY:
            editor_->SetReadOnly(wParam != 0);
            r = 1;
            break;
        default:
            // Unknown messages return 1 and leave *result untouched.
            return 1;
    }
    if (result)
        *result = r;
    return 0;
}

void MRichEdit::SetEditText(const wchar_t* text) {
    editor_->SetEditText(text);
    OnTxViewChanged();
}

CString MRichEdit::GetEditText() const {
    return editor_->GetEditText();
}

void MRichEdit::SetControlTitle(const wchar_t* title) {
    SetEditText(title);
}

CString MRichEdit::GetControlTitle() {
    return GetEditText();
}

void MRichEdit::SetLimitText(int limit) {
    editor_->SetLimitText(limit);
}

void MRichEdit::SetReadOnly(int on) {
    editor_->SetReadOnly(on);
}

void MRichEdit::SetTipInfo(const wchar_t* text) {
    editor_->SetTipInfo(text);
}

void MRichEdit::SetBackColor(ARGB colour) {
    back_ = colour;
    UpdateControl(1, 0);
}

void MRichEdit::Inspect(InspectState& out) const {
    editor_->Inspect(out);
}

void MRichEdit::DrawFrame(HDC& hdc, const CRect& rect) {
    MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), 4, back_, 1,
                               true);
    // The border takes the accent colour while the editor has focus.
    bool focus = editor_->IsEditFocused();
    MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(), 4,
                               focus ? kAccentColor : 0xFEC3C3C3, 1);
}

void MRichEdit::DrawControl(HDC& hdc, CRect clip) {
    // Only background and border are drawn here, and only when the clip touches the panel.
    if (CRect::Intersect(rect_, clip).IsRectEmpty())
        return;
    DrawFrame(hdc, rect_);
}

}  // namespace VKUI
