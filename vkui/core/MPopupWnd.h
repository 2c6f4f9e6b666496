// A borderless popup that closes itself when it loses activation: the base shape of
// drop-down lists and menus. It owns the paint manager of its controls.
#pragma once

#include "vkui/core/MObject.h"
#include "vkui/core/MWindow.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

class MControl;

// MWindow supplies the window and message plumbing, and MObject the sinks, so child controls can
// address the popup as their parent object.
class MPopupWnd : public MWindow, public MObject {
public:
    MPopupWnd();
    ~MPopupWnd() override;

    // GetClassNameW drives MObject::IsClass, so IsClass(L"MPopupWnd") gives 1 unless a subclass
    // overrides this.
    const wchar_t* GetClassNameW() const override { return L"MPopupWnd"; }
    const wchar_t* GetWindowClassName() const override { return L"MPopupWnd"; }
    long OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    // Pre-dispatch filtering is left entirely to the paint manager.
    int PreTranslateMessage(MSG* msg) override { return manager_.PreTranslateMessage(msg); }
    int OnInitDialog() override;
    void OnDestroyMessage(HWND hwnd) override;

    virtual MObject* GetParent() { return parentObject_; }
    // InitUI receives the client rect once, from OnInitDialog. UISize receives it on every
    // WM_SIZE. Subclasses create and lay out controls in these two.
    virtual void InitUI(CRect) {}
    virtual void UISize(CRect) {}
    // Receives notifications from child controls through OnBaseMessage and from child popups
    // through SendMessageToParent; the base ignores them.
    virtual long OnMessage(unsigned, unsigned, unsigned, long) { return 0; }
    virtual long OnUserCloseWindow(WPARAM wParam, LPARAM lParam);
    virtual void CloseWindow();
    virtual int OnCreate(void* createStruct);
    virtual int OnSize(unsigned type, int cx, int cy);
    // The dispatcher discards the results of these handlers, so returning nonzero does not stop
    // the manager or MWindow from also seeing the message.
    virtual int OnMouseMove(unsigned, CPoint) { return 0; }
    virtual int OnMouseLeave() { return 0; }
    virtual int OnMouseHover(unsigned, CPoint) { return 0; }
    virtual int OnMouseWheel(unsigned, int, CPoint) { return 0; }
    virtual int OnLButtonDown(unsigned, CPoint) { return 0; }
    virtual int OnLButtonUp(unsigned, CPoint) { return 0; }
    virtual int OnLButtonDblClk(unsigned, CPoint) { return 0; }
    virtual int OnRButtonDown(unsigned, CPoint) { return 0; }
    virtual int OnRButtonUp(unsigned, CPoint) { return 0; }
    virtual int OnRButtonDblClk(unsigned, CPoint) { return 0; }
    virtual int OnKeyDown(unsigned, unsigned, unsigned) { return 0; }
    virtual int OnNcHitTest(CPoint) { return 0; }
    virtual int OnGetMinMaxInfo(MINMAXINFO*) { return 0; }
    virtual int OnNcCalcSize(int, void*) { return 0; }
    virtual int OnNcActivate(int active);
    virtual int OnWindowPosChanging(void*) { return 1; }
    virtual int OnWindowPosChanged(void*);
    virtual int OnPaint() { return 0; }
    virtual void OnTimer(WPARAM) {}
    virtual int OnNcPaint() { return 0; }
    // Returning 0 keeps the window open on WM_CLOSE; 1 lets the close go on.
    virtual int OnClose() { return 1; }
    virtual int PostNcDestroy() { return 0; }
    virtual int OnDestroy() { return 0; }

    long OnBaseMessage(unsigned id, unsigned code, unsigned wParam, long lParam) override {
        return OnMessage(id, code, wParam, lParam);
    }
    // Repaint requests from child controls are handled by the popup's own paint manager.
    long OnControlUpdate(CRect rect, int refresh, MControl* control) override {
        return manager_.OnControlUpdate(rect, refresh, control);
    }

    // The pointer is only stored. The popup never deletes the parent object, so that object must
    // outlive the popup or be reset, because SendMessageToParent dereferences it.
    void SetParent(MObject* parent) { parentObject_ = parent; }
    PaintManager& GetPaintManager() { return manager_; }
    bool LoadBKImage(const wchar_t* path) { return manager_.LoadBKImage(path); }
    void SetBackMode(int mode, int border = 4) { manager_.SetBackMode(mode, border); }
    void SetScrollResID(unsigned v, unsigned h) { manager_.SetScrollResID(v, h); }
    void SetLayeredWindow(int layered) { manager_.SetLayeredWindow(layered); }
    // CreateArea and CreateControl differ only in the first argument passed to the manager, 0
    // versus 1; both pass this popup as owner.
    MControl* CreateArea(const wchar_t* className, unsigned id, CRect rect, const wchar_t* title,
                         int p1, int p2) {
        return manager_.CreateControl(0, this, className, id, rect, title, p1, p2);
    }
    MControl* CreateControl(const wchar_t* className, unsigned id, CRect rect, const wchar_t* title,
                            int p1, int p2) {
        return manager_.CreateControl(1, this, className, id, rect, title, p1, p2);
    }
    MControl* GetControl(unsigned id) { return manager_.GetControl(id); }
    // Calls the parent object's OnMessage(0, code, wParam, lParam); 0 without a parent.
    long SendMessageToParent(unsigned code, unsigned wParam, long lParam);

protected:
    // Controls made through CreateArea and CreateControl come from this manager and are found
    // again through GetControl; its data is destroyed in the destructor or when its paint window
    // dies.
    PaintManager manager_;
    MObject* parentObject_ = nullptr;
    COLORREF colourKey_ = 0xF1F1F1;
    int alpha_ = 255;
};

}  // namespace VKUI
