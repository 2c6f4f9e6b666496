// Set-up, the control lists, focus, window services and resources of the paint manager.
#include "vkui/core/PaintManager.h"

#include <sys/stat.h>

#include <algorithm>

#include "vkui/core/ControlFactory.h"
#include "vkui/core/ControlInspector.h"
#include "vkui/core/FontRegistry.h"
#include "vkui/core/MAirBladder.h"
#include "vkui/core/MControl.h"
#include "vkui/core/MRender.h"
#include "vkui/core/MShadow.h"
#include "vkui/core/Manager.h"
#include "vkui/core/Resources.h"
#include "vkui/core/TextUtil.h"
#include "vkui/core/TooltipWnd.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

// The default face is read once, at construction, so a later Manager::SetFont does not change what
// GetDefaultFontName returns for this manager.
PaintManager::PaintManager() : fontName_(Manager::GetFontName()) {}

PaintManager::~PaintManager() {
    // The animation timer is stopped before DestroyData deletes the controls, so its thread cannot
    // queue a tick for a control that is being torn down.
    KillMTimer();
    DestroyData();
    tooltip_.reset();
    bubble_.reset();
    shadow_.reset();
}

// Init requires a live window. For any other handle it returns at once, and the manager stays
// uninitialized with no window bound.
void PaintManager::Init(HWND hwnd, MWindow* window) {
    Platform& p = Platform::Get();
    if (!p.IsWindow(hwnd))
        return;
    hwnd_ = hwnd;
    window_ = window;
    // The bundled font is registered only when its file exists under the resource folder. A
    // missing file is skipped silently, and text falls back to whatever face is configured.
    std::string fontFile = Manager::GetResourceFolder() + "font/SourceHanSansCN-Regular.otf";
    struct stat st {};
    if (stat(fontFile.c_str(), &st) == 0)
        AddTempFont(L"SourceHanSansCN Regular", FromUtf8(fontFile));
    initialized_ = true;
    ControlInspector::Register(this);
    ControlInspector::StartFromEnvironment();
    // These are the default scroll-bar resource ids; SetScrollResID replaces them.
    scrollV_ = 102;
    scrollH_ = 101;
    // If resource 106 has no font file, or the file cannot be registered, AddGDITempFont returns
    // false and set-up carries on.
    AddGDITempFont(106);
}

// ---- Controls ------------------------------------------------------------------------------

MControl* PaintManager::CreateControl(int where, MObject* parent, const wchar_t* className,
                                      unsigned id, CRect rect, const wchar_t* title, int p1,
                                      int p2) {
    // A null title is passed to the factory as an empty string.
    MControl* c =
        ControlFactory::Create(className, {parent, id, rect, title ? title : L"", p1, p2, false});
    // When the factory makes no control, the call returns null and neither list changes.
    if (!c)
        return nullptr;
    c->SetManager(this);
    // With any value other than 0 or 1, the control is put in neither list, so ClearAllControls
    // never deletes it.
    if (where == 0) {
        std::lock_guard lock(areasLock_);
        areas_.push_back(c);
    } else if (where == 1) {
        std::lock_guard lock(controlsLock_);
        controls_.push_back(c);
    }
    return c;
}

void PaintManager::AddControl(MControl* control) {
    if (!control)
        return;
    control->SetManager(this);
    std::lock_guard lock(controlsLock_);
    controls_.push_back(control);
}

void PaintManager::AddArea(MControl* area) {
    if (!area)
        return;
    area->SetManager(this);
    std::lock_guard lock(areasLock_);
    areas_.push_back(area);
}

std::vector<MControl*> PaintManager::GetControls() const {
    // This returns a copy taken under the lock, so the caller can iterate it while controls are
    // added or removed. The pointers inside can still be deleted afterwards.
    std::lock_guard lock(controlsLock_);
    return controls_;
}

std::vector<MControl*> PaintManager::GetAreas() const {
    std::lock_guard lock(areasLock_);
    return areas_;
}

// The search checks each top-level control and then its descendants, the control list before the
// areas, and the first match wins. Because of that, a duplicate id in the control list hides one
// in the areas. Only one lock is held at a time.
MControl* PaintManager::GetControl(unsigned id) {
    {
        std::lock_guard lock(controlsLock_);
        for (MControl* c : controls_) {
            if (c->GetControlID() == id)
                return c;
            if (MControl* f = c->GetControl(id))
                return f;
        }
    }
    std::lock_guard lock(areasLock_);
    for (MControl* a : areas_) {
        if (a->GetControlID() == id)
            return a;
        if (MControl* f = a->GetControl(id))
            return f;
    }
    return nullptr;
}

// The control is erased from both lists before it is deleted, so the cleanup run during deletion
// finds it already gone. A control found in neither list is left alone and is not deleted. The
// return value is always 0.
int PaintManager::RemoveControl(MControl* control) {
    if (!control)
        return 0;
    bool found = false;
    {
        std::lock_guard lock(controlsLock_);
        auto it = std::find(controls_.begin(), controls_.end(), control);
        if (it != controls_.end())
            controls_.erase(it), found = true;
    }
    {
        std::lock_guard lock(areasLock_);
        auto it = std::find(areas_.begin(), areas_.end(), control);
        if (it != areas_.end())
            areas_.erase(it), found = true;
    }
    if (found) {
        if (focus_ == control)
            control->SetControlFocus(0);
        control->DetachFromAnimation();
        delete control;  // ForgetControl clears hover, focus, timers
        Invalidate();
    }
    return 0;
}

void PaintManager::ClearAreaControls() {
    // The list is swapped out under the lock and the controls are deleted outside it. When a
    // destructor reaches ForgetControl, that erase then works on the emptied member list rather
    // than the vector being looped over.
    std::vector<MControl*> all;
    {
        std::lock_guard lock(areasLock_);
        all.swap(areas_);
    }
    for (MControl* c : all) {
        c->DetachFromAnimation();
        delete c;
    }
}

void PaintManager::ClearControls() {
    std::vector<MControl*> all;
    {
        std::lock_guard lock(controlsLock_);
        all.swap(controls_);
    }
    for (MControl* c : all) {
        c->DetachFromAnimation();
        delete c;
    }
}

void PaintManager::ClearAllControls() {
    // Areas are destroyed first, then controls.
    ClearAreaControls();
    ClearControls();
}

// Every raw pointer this manager holds to the control is cleared, including hover, focus, caret
// owner, timers and both lists, so none dangles after deletion.
void PaintManager::ForgetControl(MControl* control) {
    if (hover_ == control)
        hover_ = nullptr;
    if (focus_ == control)
        focus_ = nullptr;
    if (caretOwner_ == control)
        caretOwner_ = nullptr;
    KillTimer(control);
    DeleteDRTimer(control);
    {
        std::lock_guard lock(controlsLock_);
        std::erase(controls_, control);
    }
    std::lock_guard lock(areasLock_);
    std::erase(areas_, control);
}

void PaintManager::SetFocusControl(MControl* control) {
    // Setting the same control again is a no-op, so no repeated focus notifications are sent.
    if (control == focus_)
        return;
    MControl* old = focus_;
    // focus_ is updated before either control is notified. A handler that asks for the focus
    // control during SetControlFocus(0) therefore already sees the new one. Passing null only
    // clears the focus.
    focus_ = control;
    if (old)
        old->SetControlFocus(0);
    if (control)
        control->SetControlFocus(1);
}

namespace {
bool Focusable(MControl* c) {
    return c->IsVisible() && c->IsEnabled() && c->IsTabStop();
}
}  // namespace

// A focus control inside a container (a field in a panel) counts from its top-level
// ancestor, so Tab goes on to the next control instead of losing the focus.
MControl* PaintManager::GetNextFocusableControl() {
    std::lock_guard lock(controlsLock_);
    // If the focused control's top-level ancestor is not in the control list (for example an
    // area), the result is null and Tab does not move the focus.
    if (MControl* from = focus_ ? TopLevelOf(focus_) : nullptr) {
        auto it = std::find(controls_.begin(), controls_.end(), from);
        if (it == controls_.end())
            return nullptr;
        for (auto i = static_cast<std::size_t>(it - controls_.begin()) + 1; i < controls_.size();
             ++i)
            if (Focusable(controls_[i]))
                return controls_[i];
    }
    // This is reached when nothing is focused or nothing after the focus qualifies, so the search
    // wraps to the first focusable control. Example: with A, B, C and focus on C, the result is A.
    // If C is the only focusable control, the result is C itself.
    for (MControl* c : controls_)
        if (Focusable(c))
            return c;
    return nullptr;
}

MControl* PaintManager::GetPrevFocusableControl() {
    std::lock_guard lock(controlsLock_);
    if (MControl* from = focus_ ? TopLevelOf(focus_) : nullptr) {
        auto it = std::find(controls_.begin(), controls_.end(), from);
        if (it == controls_.end())
            return nullptr;
        // A signed index is used so that the loop can stop at -1; with size_t it would wrap around
        // instead.
        for (auto i = static_cast<long>(it - controls_.begin()) - 1; i >= 0; --i)
            if (Focusable(controls_[i]))
                return controls_[i];
    }
    // This wraps backwards to the last focusable control. Example: with A, B, C and focus on A,
    // the result is C.
    for (auto i = static_cast<long>(controls_.size()) - 1; i >= 0; --i)
        if (Focusable(controls_[i]))
            return controls_[i];
    return nullptr;
}

// ---- Window services -----------------------------------------------------------------------

void PaintManager::Invalidate() {
    // Before Init binds a window, invalidation does nothing.
    if (hwnd_)
        Platform::Get().InvalidateRect(hwnd_, nullptr);
}

// The erase argument is ignored.
void PaintManager::InvalidateRect(const CRect* rect, int) {
    if (!hwnd_)
        return;
    // A layered window is pushed whole, so it repaints whole.
    Platform::Get().InvalidateRect(hwnd_, layered_ ? nullptr : rect);
}

CRect PaintManager::GetClientRect() const {
    return Platform::Get().GetClientRect(hwnd_);
}
CRect PaintManager::GetWindowRect() const {
    return Platform::Get().GetWindowRect(hwnd_);
}

void PaintManager::GetClientSize(int& width, int& height) const {
    CRect r = GetClientRect();
    width = r.Width();
    height = r.Height();
}

void PaintManager::SetCapture() {
    Platform::Get().SetCapture(hwnd_);
    // captured_ follows only captures made through this manager; a capture lost elsewhere is not
    // reflected here.
    captured_ = 1;
}

void PaintManager::ReleaseCapture() {
    Platform::Get().ReleaseCapture();
    captured_ = 0;
}

long PaintManager::SendMessageW(unsigned msg, WPARAM wParam, LPARAM lParam) {
    return Platform::Get().SendMessageW(hwnd_, msg, wParam, lParam);
}

// Delivered at once, like the send (callers rely on the synchronous behaviour).
long PaintManager::PostMessageW(unsigned msg, WPARAM wParam, LPARAM lParam) {
    // The return value is the handler's result, not a posting status.
    return Platform::Get().SendMessageW(hwnd_, msg, wParam, lParam);
}

// ---- Background and resources --------------------------------------------------------------

bool PaintManager::LoadBKImage(const wchar_t* path) {
    if (!path)
        return false;
    // The picture is loaded at the device scale. If the path is null or the load fails, the
    // current background stays.
    auto img = Image::FromSkinFile(Manager::SkinPath(path), Platform::Get().Scale());
    if (!img)
        return false;
    backImage_ = std::move(img);
    Invalidate();
    return true;
}

bool PaintManager::LoadBKImage(unsigned resId, const wchar_t* type) {
    // The 1 makes this load from the application's resources, matching AddImgResInfo with
    // fromApplication set.
    auto img = MRender::LoadImageFromIDResource(resId, type, 1);
    if (!img)
        return false;
    backImage_ = std::move(img);
    Invalidate();
    return true;
}

ImgResInfo* PaintManager::AddImgResInfo(const wchar_t* path, int frames) {
    if (!path || !*path)
        return nullptr;
    std::lock_guard lock(imagesLock_);
    // The cache is keyed by the exact path string, and the first caller's frame count wins. A
    // later call with a different frames value gets the cached entry unchanged.
    auto it = imagesByPath_.find(path);
    if (it != imagesByPath_.end())
        return &it->second;
    std::shared_ptr<Image> img =
        Image::FromSkinFile(Manager::SkinPath(path), Platform::Get().Scale());
    // Failed loads are not cached, so a missing file is retried on every call.
    if (!img)
        return nullptr;
    int n = frames > 0 ? frames : 1;
    // The frame width uses integer division. For example, a 100-pixel strip with 3 frames gives
    // 33-pixel frames, and the last pixel is never shown. A frames value of 0 or less counts as 1.
    ImgResInfo info{img, img->Width() / n, img->Height(), n, path, 0};
    // The returned pointer points into a std::map node, which stays valid until ClearImgResInfo,
    // even after the lock is released.
    return &(imagesByPath_[path] = std::move(info));
}

ImgResInfo* PaintManager::AddImgResInfo(unsigned resId, const wchar_t* type, int frames,
                                        int fromApplication) {
    std::lock_guard lock(imagesLock_);
    // Application and own resources use separate caches, so the same id coming from both sources
    // does not collide.
    auto& cache = fromApplication ? imagesByAppRes_ : imagesByOwnRes_;
    auto it = cache.find(resId);
    if (it != cache.end())
        return &it->second;
    std::shared_ptr<Image> img =
        MRender::LoadImageFromIDResource(resId, type, fromApplication ? 1 : 0);
    if (!img)
        return nullptr;
    int n = frames > 0 ? frames : 1;
    ImgResInfo info{img, img->Width() / n, img->Height(), n, L"", resId};
    return &(cache[resId] = std::move(info));
}

void PaintManager::ClearImgResInfo() {
    std::lock_guard lock(imagesLock_);
    imagesByPath_.clear();
    imagesByAppRes_.clear();
    imagesByOwnRes_.clear();
}

std::size_t PaintManager::ImageCacheSize() const {
    std::lock_guard lock(imagesLock_);
    return imagesByPath_.size() + imagesByAppRes_.size() + imagesByOwnRes_.size();
}

const FontFamily* PaintManager::AddTempFont(const CString& face, const CString& path) {
    std::string file = ToUtf8(path);
    // If the file cannot be registered, the result is null and the face is not mapped.
    std::string family = RegisterFontFile(file);
    if (family.empty())
        return nullptr;
    MapFontFace(face, family);
    // A second call for the same face replaces its entry. The pointer returned earlier then refers
    // to a destroyed FontFamily.
    auto& slot = fonts_[face];
    slot = std::make_unique<FontFamily>(FontFamily{face, family, file});
    return slot.get();
}

const FontFamily* PaintManager::AddTempFont(const CString& face, unsigned resId) {
    std::string file = ResourceFilePath(0, resId, L"ttf");
    struct stat st {};
    // A resource with no font file on disk gives null.
    if (stat(file.c_str(), &st) != 0)
        return nullptr;
    return AddTempFont(face, FromUtf8(file));
}

const FontFamily* PaintManager::FindTempFont(const CString& face) const {
    auto it = fonts_.find(face);
    return it == fonts_.end() ? nullptr : it->second.get();
}

void PaintManager::ClearTempFont() {
    // Each face mapping is undone before the families are freed. Families added with
    // AddGDITempFont are not touched.
    for (auto& [face, f] : fonts_)
        UnmapFontFace(face);
    fonts_.clear();
}

bool PaintManager::AddGDITempFont(unsigned resId) {
    std::string file = ResourceFilePath(0, resId, L"ttf");
    struct stat st {};
    if (stat(file.c_str(), &st) != 0)
        return false;
    std::string family = RegisterFontFile(file);
    if (family.empty())
        return false;
    // Only the family name is recorded; no face is mapped to it.
    gdiFonts_.push_back(FromUtf8(family));
    return true;
}

// ---- Tooltip -------------------------------------------------------------------------------

void PaintManager::SetTooltip(const CString& text, CRect) {
    // The text is stored even when nothing can be shown yet. The rect is ignored, and the tip
    // appears at the cursor position.
    tooltipText_ = text;
    if (text.empty()) {
        if (tooltip_)
            tooltip_->Hide();
        return;
    }
    if (!hwnd_)
        return;
    // The tooltip window is created on first use and reused after that.
    if (!tooltip_)
        tooltip_ = std::make_unique<TooltipWnd>(hwnd_);
    CPoint at = Platform::Get().GetCursorPos();
    tooltip_->Show(text, at);
}

void PaintManager::ClearTooltip() {
    tooltipText_.clear();
    if (tooltip_)
        tooltip_->Hide();
    // Clearing the owner id to 0 lets the next control claim the tooltip.
    tooltipOwner_ = 0;
}

bool PaintManager::IsTooltipShown() const {
    return tooltip_ && tooltip_->IsShown();
}

// ---- Bubble and shadow -----------------------------------------------------------------------

int PaintManager::SetAirBladderMsg(const CString& text, CPoint point, unsigned type, int mode) {
    // If the bubble window cannot be created, nothing is stored, so the next call tries again.
    if (!bubble_) {
        if (!hwnd_)
            return 0;
        auto bubble = std::make_unique<MAirBladder>();
        if (!bubble->CreateBubble(hwnd_))
            return 0;
        bubble->LoadBKImage(L"img_tip_bk.png");
        bubble->LoadArrowLImage(L"img_tip_arrow_left.png");
        bubble->LoadArrowRImage(L"img_tip_arrow_right.png");
        bubble->LoadArrowTImage(L"img_tip_arrow_top.png");
        bubble_ = std::move(bubble);
    }
    return bubble_->SetAirBladderMsg(text, point, type, mode);
}

int PaintManager::ShowAirBladder(int show, unsigned type) {
    if (!bubble_)
        return 0;
    // Example: with a type-2 bubble shown, ShowAirBladder(0, 3) leaves it visible and still
    // returns 1, while ShowAirBladder(0, 0) hides it.
    if (!show && type != 0 && type != bubble_->GetType())
        return 1;
    bubble_->ShowBubble(show != 0);
    return 1;
}

MShadow& PaintManager::Shadow() {
    if (!shadow_)
        shadow_ = std::make_unique<MShadow>();
    return *shadow_;
}

int PaintManager::CreateShadow(int show, int sharpness) {
    MShadow& s = Shadow();
    // An invalid sharpness returns 0 before the visibility is touched.
    if (!s.SetSharpness(sharpness))
        return 0;
    s.ShowShadow(show != 0);
    // The shadow window is created only when the shadow is shown and none exists yet. If creation
    // fails, the result is 0.
    if (show && !s.GetShadowWnd())
        return s.Create(this) ? 1 : 0;
    return 1;
}

int PaintManager::SetSize(int size) {
    return Shadow().SetSize(size);
}
int PaintManager::SetSharpness(int sharpness) {
    return Shadow().SetSharpness(sharpness);
}
int PaintManager::SetDarkness(int darkness) {
    return Shadow().SetDarkness(darkness);
}
int PaintManager::SetPosition(int x, int y) {
    return Shadow().SetPosition(x, y);
}
int PaintManager::SetShadowColor(COLORREF colour) {
    return Shadow().SetColor(colour);
}
int PaintManager::SetShadowImage(const wchar_t* path, CRect corner) {
    // The corner is applied first. Because && short-circuits, a rejected corner means the image is
    // never set.
    return Shadow().SetShadowCorner(corner) && Shadow().SetImage(path) ? 1 : 0;
}
int PaintManager::SetShadowImage(unsigned resId, CRect corner) {
    return Shadow().SetShadowCorner(corner) && Shadow().SetImage(resId) ? 1 : 0;
}
int PaintManager::SetShadowShow(int show) {
    // The current sharpness is reused, so only the visibility changes.
    return CreateShadow(show, Shadow().GetSharpness());
}
int PaintManager::DisableShadow(int disable) {
    Shadow().DisableShadow(disable != 0);
    return 1;
}

// ---- Life cycle ----------------------------------------------------------------------------

void PaintManager::OnDestroyMessage(HWND hwnd) {
    // Destroy messages for other windows, such as child windows, are ignored.
    if (hwnd == hwnd_)
        DestroyData();
}

void PaintManager::DestroyData() {
    // Timers are stopped and the animation list is emptied before the controls are deleted, so no
    // tick reaches a control that is being destroyed.
    ControlInspector::Unregister(this);
    KillMTimer();
    ClearTimers();
    {
        std::lock_guard lock(animatedLock_);
        animated_.clear();
    }
    if (tooltip_)
        tooltip_.reset();
    bubble_.reset();
    shadow_.reset();
    ClearAllControls();
    // These are nulled explicitly as well as by ForgetControl, so the pointers end up null even
    // for controls that were never in a list.
    hover_ = focus_ = caretOwner_ = nullptr;
    backImage_.reset();
    dragBitmap_.reset();
    ClearImgResInfo();
    initialized_ = false;
}

std::unique_ptr<Image> PaintManager::GetDropBitmap(MControl* control, CRect rect, ARGB colour) {
    return GenerateBitmap(control, rect, colour);
}

std::unique_ptr<Image> PaintManager::GenerateBitmap(MControl* control, CRect rect, ARGB colour) {
    // A null control or an empty rect gives null.
    if (!control || rect.IsRectEmpty())
        return nullptr;
    // The image's origin is offset to rect's top-left, so the control draws in client coordinates.
    auto dc = DC::CreateImage(rect.Width(), rect.Height(), rect.left, rect.top);
    // The fill is applied only when the alpha byte is non-zero. For example, 0x80FFFFFF is filled,
    // while 0x00FFFFFF leaves the background transparent.
    if (colour >> 24)
        MRender::DrawColor(dc.get(), rect, colour);
    HDC h = dc.get();
    control->SetUpdate(0, backFill_);
    control->Draw(h, rect);
    control->SetUpdate(0, backFill_);
    // The drawn pixels are copied into a new Image of the rect's size, and that copy is what the
    // caller receives.
    auto img = Image::Create(rect.Width(), rect.Height());
    auto out = std::make_unique<DC>(img->Surface(), rect.left, rect.top);
    MRender::BitBlt(out.get(), rect.left, rect.top, rect.Width(), rect.Height(), h, rect.left,
                    rect.top);
    return img;
}

}  // namespace VKUI
