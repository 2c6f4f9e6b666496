/*
 * Implements the KbTest fixture and OffscreenShot. SetUp shows the 1000 x 500 dialog on top of
 * UiTest's setup, and TearDown destroys it before UiTest's own teardown. AddKeyboard writes its
 * pictures under skinDir before it creates view 49, so the files exist when the view is given
 * their names. The input helpers drive the headless platform against the cached hwnd and pump, so
 * each check sees events that have already been handled. OffscreenShot draws one control into its
 * own scaled surface instead of reading the window.
 */
#include "KbviewFixture.h"

#include <cairo.h>

#include "app/ui/KeyboardViewSink.h"
#include "vkui/controls/ScaledSurface.h"
#include "vkui/core/TextUtil.h"

namespace VKUI::test {

void KbTest::SetUp() {
    UiTest::SetUp();
    // An ASSERT here only ends SetUp; googletest then skips the test body, so nothing below runs
    // without a window.
    ASSERT_TRUE(dlg.CreateAt(1000, 500));
    dlg.ShowWindow(SW_SHOW);
    // Cached once: every input helper and pixel read addresses this handle.
    hwnd = dlg.GetSafeHwnd();
    // Flushes the first paint so that tests start from a drawn window.
    platform->Pump();
}

void KbTest::TearDown() {
    // The window goes before UiTest::TearDown, while the backend it lives on still exists.
    dlg.DestroyWindow();
    UiTest::TearDown();
}

// The picture is the size of the layout's viewRect. The case is inset by 1 pixel with radius 14,
// and each key is inset by 2 pixels on every side with radius 4, so neighbouring keycaps stay
// apart.
void KbTest::WriteKeyboardPicture(const std::string& name, const vekora::KeyboardLayout& layout) {
    int w = layout.viewRect.Width(), h = layout.viewRect.Height();
    auto dc = DC::CreateImage(w, h, 0, 0);
    MRender::DrawRoundRectange(dc.get(), 1, 1, w - 2, h - 2, 14, 0xFF2B2F36, 1, true);
    for (const vekora::LayoutKey& k : layout.keys)
        MRender::DrawRoundRectange(dc.get(), k.rect.left + 2, k.rect.top + 2, k.rect.Width() - 4,
                                   k.rect.Height() - 4, 4, 0xFF4A505A, 1, true);
    // Keeps the folder part of name, including the slash: "device/kb_x.png" gives "device/". A
    // name without '/' gives npos + 1 == 0, which is an empty part, so dir is skinDir itself.
    std::string dir = skinDir + name.substr(0, name.rfind('/') + 1);
    ASSERT_EQ(0, std::system(("mkdir -p '" + dir + "'").c_str()));
    ASSERT_TRUE(MRender::SaveDCToFile(dc.get(), skinDir + name));
}

VekoraKeyboardCtrl* KbTest::AddKeyboard(vekora::DeviceModel model, unsigned mode) {
    // An unknown model is a non-fatal failure; callers get nullptr and must check it, as
    // KeyboardInputTest::SetUp does.
    const vekora::KeyboardLayout* layout = vekora::LayoutOf(model);
    EXPECT_NE(layout, nullptr);
    if (!layout)
        return nullptr;
    // The file name takes only the first two characters of the layout's name, so two layouts whose
    // names share those characters would write to the same file.
    std::string picture = "device/kb_test_" + std::string(layout->name.substr(0, 2)) + ".png";
    WriteKeyboardPicture(picture, *layout);
    // A cyan frame with a clear middle: the key highlight picture.
    {
        auto dc = DC::CreateImage(40, 40, 0, 0);
        MRender::DrawRoundRectange(dc.get(), 0, 0, 40, 40, 4, 0xFF40D0F0, 3);
        EXPECT_TRUE(MRender::SaveDCToFile(dc.get(), skinDir + "img_key_bkg.png"));
    }
    // The 10 x 10 rect is only a starting value; KeyboardInputTest expects (225, 175, 885, 410)
    // once the view has been filled.
    auto* view = Add(new VekoraKeyboardCtrl(&dlg, 49, CRect(0, 0, 10, 10)));
    EXPECT_TRUE(vekora::FillKeyboardView(model, *view));
    view->SetKeyboardImage(FromUtf8(picture));
    view->SetKeyBkgImage(L"img_key_bkg.png");
    view->SetKeyboardType(mode);
    // Paints the filled view before the caller reads pixels or sends input.
    platform->Pump();
    return view;
}

// A linear search that returns the first key with the code. A miss adds a non-fatal failure and
// returns nullptr, so the test goes on and callers must check the result.
KEY_INFO* KbTest::Item(VekoraKeyboardCtrl* view, unsigned long code) const {
    for (KEY_INFO* k : view->GetKeyItems())
        if (k->keyCode == code)
            return k;
    ADD_FAILURE() << "no key " << code;
    return nullptr;
}

// Key rects are in view coordinates; offsetting by the view's top-left turns them into client
// coordinates. A missing key gives an empty rect, whose centre is (0, 0).
CRect KbTest::KeyClientRect(VekoraKeyboardCtrl* view, unsigned long code) const {
    KEY_INFO* k = Item(view, code);
    if (!k)
        return {};
    CRect r = k->rect;
    r.OffsetRect(view->GetRect().left, view->GetRect().top);
    return r;
}

CPoint KbTest::KeyCentre(VekoraKeyboardCtrl* view, unsigned long code) const {
    return KeyClientRect(view, code).CenterPoint();
}

// Keeps the order of GetKeyItems, so comparisons against a vector depend on view order, not on the
// order keys were checked.
std::vector<unsigned long> KbTest::Checked(VekoraKeyboardCtrl* view) const {
    std::vector<unsigned long> out;
    for (KEY_INFO* k : view->GetKeyItems())
        if (k->checked)
            out.push_back(k->keyCode);
    return out;
}

void KbTest::Move(CPoint p) {
    platform->MouseMove(hwnd, p);
    platform->Pump();
}

void KbTest::Down(CPoint p, int button) {
    // Moves first so that the control under p sees the pointer before the press, as with a real
    // mouse.
    platform->MouseMove(hwnd, p);
    platform->MouseDown(hwnd, p, button);
    platform->Pump();
}

void KbTest::Up(CPoint p, int button) {
    platform->MouseUp(hwnd, p, button);
    platform->Pump();
}

void KbTest::Click(CPoint p, int button) {
    Down(p, button);
    Up(p, button);
    // Advances the platform clock by 1000 after each click, so a following click starts later in
    // time than this one.
    platform->AdvanceTime(1000);
}

void KbTest::Key(unsigned vk) {
    platform->KeyDown(vk);
    platform->KeyUp(vk);
    platform->Pump();
}

void KbTest::Tab() {
    // A WM_KEYDOWN for Tab goes to the dialog's pre-translation first, and is sent to the window
    // only when the dialog does not consume it.
    MSG msg{hwnd, WM_KEYDOWN, VK_TAB, 1};
    if (!dlg.PreTranslateMessage(&msg))
        platform->SendMessageW(hwnd, WM_KEYDOWN, VK_TAB, 1);
    platform->Pump();
}

std::uint32_t KbTest::Pixel(int x, int y) {
    // Pumps first so that pending repaints land before the read; the mask drops alpha, leaving
    // 0xRRGGBB.
    platform->Pump();
    return platform->Pixel(hwnd, x, y) & 0xFFFFFF;
}

std::vector<Note> KbTest::Notes(unsigned id) const {
    std::vector<Note> out;
    // Keeps only this id's notifications, in arrival order, and narrows wParam to int as the
    // index.
    for (const auto& n : dlg.notifications)
        if (n.id == id)
            out.push_back({n.code, static_cast<int>(n.wParam), n.lParam});
    return out;
}

OffscreenShot::OffscreenShot(MControl* control, double scale, ARGB background)
    : rect_(control->GetRect()), scale_(scale) {
    // The surface is the control's size and is placed at the control's top-left, so the control
    // draws with its usual client coordinates.
    dc_ = CreateScaledDC(rect_.Width(), rect_.Height(), rect_.left, rect_.top, scale);
    MRender::DrawColor(dc_.get(), rect_, background);
    // A full render, as after any change that invalidates the control's cache.
    control->SetUpdate(0, 0);
    HDC hdc = dc_.get();
    control->Draw(hdc, rect_);
    // Flushes cairo's pending drawing so that Device and Save read the finished surface.
    cairo_surface_flush(dc_->Target());
}

std::uint32_t OffscreenShot::Device(int x, int y) const {
    return ReadSurfacePixel(dc_->Target(), x, y) & 0xFFFFFF;
}

std::uint32_t OffscreenShot::At(CPoint p) const {
    // Maps client to device pixels and truncates: at scale 1.5 a point 3 pixels right of the left
    // edge gives 4.5, so device column 4.
    return Device(static_cast<int>((p.x - rect_.left) * scale_),
                  static_cast<int>((p.y - rect_.top) * scale_));
}

bool OffscreenShot::Save(const std::string& path) const {
    // True only when cairo reports success writing the PNG.
    return cairo_surface_write_to_png(dc_->Target(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace VKUI::test
