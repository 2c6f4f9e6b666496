// A multi-line text editor hosted in a panel (factory name "MRichEdit"): a DREditWindow
// (child id 3) fills the panel, and the panel's vertical bar follows the text when it is
// taller than the panel (dragging the bar scrolls the text). Focusing the panel focuses the
// text; typed characters reach it. The text-services slots of the original design are kept
// as the editor's message interface: TxSendMessage understands WM_SETTEXT, WM_GETTEXT,
// WM_GETTEXTLENGTH, EM_GETSEL, EM_SETSEL, EM_REPLACESEL, EM_LIMITTEXT and EM_SETREADONLY
// (result 0 when handled, 1 otherwise); OnTxViewChanged runs when the text scrolls or changes
// shape; OnTxNotify gets the editor's notifications and passes them to the parent with the
// rich edit's own id (26 on a change, 30 Enter, 31 Escape, 32 focus lost).
#pragma once

#include "vkui/controls/MPanel.h"

namespace VKUI {

class DREditWindow;

// Messages TxSendMessage understands.
enum : unsigned {
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    EM_GETSEL = 0x00B0,
    EM_SETSEL = 0x00B1,
    EM_REPLACESEL = 0x00C2,
    EM_LIMITTEXT = 0x00C5,
    EM_SETREADONLY = 0x00CF,
};

class MRichEdit : public MPanel {
public:
    MRichEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* title = L"", int visible = 1,
              int enabled = 1);
    ~MRichEdit() override;

    const wchar_t* GetClassNameW() const override { return L"MRichEdit"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int SetControlFocus(int focus) override;
    long OnMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override;
    void SetControlTitle(const wchar_t* title) override;
    CString GetControlTitle() override;
    void Inspect(InspectState& out) const override;

    // ---- Text-services slots -------------------------------------------------------------------
    virtual int TxSendMessage(unsigned msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnTxViewChanged();
    virtual long OnTxNotify(unsigned code, unsigned wParam, long lParam);

    DREditWindow* GetEditor() const { return editor_; }
    void SetEditText(const wchar_t* text);
    CString GetEditText() const;
    void SetLimitText(int limit);
    void SetReadOnly(int on);
    void SetTipInfo(const wchar_t* text);
    void SetBackColor(ARGB colour);

protected:
    // Where the editor sits (the panel without its padding and bar).
    virtual CRect EditorRect() const;
    virtual void DrawFrame(HDC& hdc, const CRect& rect);
    DREditWindow* editor_;
    ARGB back_ = 0xFEFFFFFF;
};

}  // namespace VKUI
