// The drop shadow that can follow a dialog: a separate per-pixel-alpha window ("ShadowWnd")
// kept just below its parent window, owned by it, and not taking the mouse or the keyboard.
//
// The shadow is computed from the parent's shape (its rect and the corner size of its
// rounded region): that shape, grown by `size` pixels (negative shrinks), moved by (x, y),
// filled with the shadow colour at `darkness` (0..255) and softened over `sharpness` pixels
// (a three-pass box blur, close to a Gaussian). With a shadow picture (SetImage) the picture
// is drawn instead as a nine-grid whose borders are the corner rect (SetShadowCorner).
//
// Tracking: the paint manager of the parent hands every parent message to OnParentMessage
// (moved → the shadow moves; resized → recomputed, hidden while minimised or maximised;
// shown/hidden → the same; destroyed → the shadow window goes). A process-wide map finds
// the shadow of a parent window. Setters refuse out-of-range values with 0 and change
// nothing; accepted values refresh a shown shadow. UI thread only.
#pragma once

#include <map>
#include <memory>

#include "vkui/core/Image.h"
#include "vkui/platform/Types.h"

namespace VKUI {

class PaintManager;

class MShadow {
public:
    MShadow();
    ~MShadow();
    MShadow(const MShadow&) = delete;
    MShadow& operator=(const MShadow&) = delete;

    // Registers the shadow window class once per process (again only with force).
    static bool Initialize(void* instance, bool force = false);
    static std::map<HWND, MShadow*>& GetShadowMap();
    static bool s_bHasInit;

    // When shadows are shown: remembers the manager, records the shadow under the manager's
    // window and creates the shadow window below it. False otherwise.
    bool Create(PaintManager* manager);
    // Recomputes the shadow for the parent's current shape and repaints it.
    void Update(HWND parent);
    // The shadow bitmap for a parent of this size and corner (what Update shows).
    std::unique_ptr<Image> MakeShadow(int width, int height, int corner) const;
    void ShowShadow(bool show);
    bool IsShowShadow() const { return enabled_; }
    void DisableShadow(bool disable);
    bool IsDisableShadow() const { return disabled_; }

    int SetSize(int size);            // -35..35
    int SetSharpness(int sharpness);  // 0..35
    int SetDarkness(int darkness);    // 0..255
    int SetPosition(int x, int y);    // each -35..35
    int SetColor(COLORREF colour);
    int SetImage(const wchar_t* path);
    int SetImage(unsigned resId);
    int SetShadowCorner(CRect corner);
    void CopyShadow(const MShadow& other);
    // colour at alpha, premultiplied, as an ARGB pixel.
    static ARGB PreMultiply(COLORREF colour, unsigned alpha);

    int GetSize() const { return size_; }
    int GetSharpness() const { return sharpness_; }
    int GetDarkness() const { return darkness_; }
    CPoint GetPosition() const { return {x_, y_}; }
    COLORREF GetColor() const { return colour_; }
    HWND GetShadowWnd() const { return hwnd_; }
    HWND GetParentWnd() const { return parent_; }
    const Image* GetBitmap() const { return bitmap_.get(); }
    // The shadow window's rect for the parent's current rect (screen coordinates).
    CRect ShadowRect() const;

    // The parent's messages, as its window procedure would see them.
    void OnParentMessage(unsigned msg, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT Proc(HWND hwnd, unsigned msg, WPARAM wParam, LPARAM lParam);
    int Margin() const;
    void Refresh();
    void Place();
    void Paint();
    void DestroyShadowWindow();

    PaintManager* manager_ = nullptr;
    HWND parent_ = nullptr;
    HWND hwnd_ = nullptr;
    bool enabled_ = false;
    bool disabled_ = false;
    bool visible_ = false;
    int darkness_ = 150;
    int sharpness_ = 5;
    int size_ = 0;
    int x_ = 5;
    int y_ = 5;
    COLORREF colour_ = 0;
    std::shared_ptr<Image> image_;
    CRect corner_;
    bool refreshPending_ = false;
    CSize lastParentSize_;
    std::unique_ptr<Image> bitmap_;
};

}  // namespace VKUI
