// A shown test dialog on a fresh headless backend, with input helpers in client coordinates.
#pragma once

#include <cairo.h>

#include <initializer_list>

#include "UiFixture.h"

namespace VKUI::test {

class ControlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        BeforeDialog();
        ASSERT_TRUE(dlg.CreateAt(400, 300));
        dlg.ShowWindow(SW_SHOW);
        hwnd = dlg.GetSafeHwnd();
        platform->Pump();
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    // Runs before the dialog is created (a fixture may install another backend here).
    virtual void BeforeDialog() {}
    PaintManager& pm() { return dlg.GetPaintManager(); }
    // Adds a control made with new to the dialog's top level.
    template <typename T>
    T* Add(T* control) {
        pm().AddControl(control);
        return control;
    }
    void Move(CPoint p) {
        platform->MouseMove(hwnd, p);
        platform->Pump();
    }
    void Down(CPoint p) {
        platform->MouseMove(hwnd, p);
        platform->MouseDown(hwnd, p);
        platform->Pump();
    }
    void Up(CPoint p) {
        platform->MouseUp(hwnd, p);
        platform->Pump();
    }
    void Click(CPoint p) {
        Down(p);
        Up(p);
        // Far enough in time that the next click is not a double-click.
        platform->AdvanceTime(1000);
    }
    // Types text as the keyboard (or an input method) delivers it: a key with its character.
    void Type(const std::wstring& text) {
        for (wchar_t c : text) {
            unsigned vk = c >= L'a' && c <= L'z'   ? unsigned(c - L'a' + 'A')
                          : c >= L'0' && c <= L'9' ? unsigned(c)
                          : c == L' '              ? unsigned{VK_SPACE}
                                                   : 0xE5u;  // composed by the input method
            platform->KeyDown(vk, static_cast<char32_t>(c));
            platform->KeyUp(vk);
        }
        platform->Pump();
    }
    // A key pressed with modifiers held (VK_CONTROL, VK_SHIFT).
    void Chord(std::initializer_list<unsigned> modifiers, unsigned vk) {
        // Each key is dispatched before the next changes the key state, as with a real
        // keyboard, so the handler sees the modifiers held.
        for (unsigned m : modifiers) {
            platform->KeyDown(m);
            platform->Pump();
        }
        platform->KeyDown(vk);
        platform->Pump();
        platform->KeyUp(vk);
        for (unsigned m : modifiers)
            platform->KeyUp(m);
        platform->Pump();
    }
    void Key(unsigned vk, char32_t ch = 0) {
        platform->KeyDown(vk, ch);
        platform->KeyUp(vk);
        platform->Pump();
    }
    std::uint32_t Pixel(int x, int y) {
        platform->Pump();
        return platform->Pixel(hwnd, x, y) & 0xFFFFFF;
    }
    // Tab (or Shift+Tab) as the modal loop delivers it: through the dialog's pre-translation.
    void Tab(bool backwards = false) {
        if (backwards)
            platform->KeyDown(VK_SHIFT);
        MSG msg{hwnd, WM_KEYDOWN, VK_TAB, 1};
        if (!dlg.PreTranslateMessage(&msg))
            platform->SendMessageW(hwnd, WM_KEYDOWN, VK_TAB, 1);
        if (backwards)
            platform->KeyUp(VK_SHIFT);
        platform->Pump();
    }
    // Writes a horizontal strip of equal frames, one solid colour each.
    void WriteStrip(const std::string& name, int frameWidth, int frameHeight,
                    std::initializer_list<ARGB> colours) {
        int n = static_cast<int>(colours.size());
        auto dc = DC::CreateImage(frameWidth * n, frameHeight, 0, 0);
        int i = 0;
        for (ARGB c : colours) {
            MRender::DrawColor(dc.get(),
                               CRect(i * frameWidth, 0, (i + 1) * frameWidth, frameHeight), c);
            ++i;
        }
        ASSERT_TRUE(MRender::SaveDCToFile(dc.get(), skinDir + name));
    }
    // Paints the dialog's controls into a surface of `scale` device pixels per logical pixel
    // (what a HiDPI window shows) and returns the RGB of device pixel (x, y).
    std::uint32_t ScaledPixel(double scale, int x, int y) {
        CRect client = dlg.GetClientRect();
        int w = static_cast<int>(client.Width() * scale),
            h = static_cast<int>(client.Height() * scale);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_set_device_scale(s, scale, scale);
        std::uint32_t px = 0;
        {
            DC dc(s, 0, 0);
            HDC hdc = &dc;
            MRender::DrawColor(hdc, client, 0xFFFFFFFF);
            for (MControl* a : pm().GetAreas())
                a->SetUpdate(0, 0), a->Draw(hdc, client);
            for (MControl* c : pm().GetControls())
                c->SetUpdate(0, 0), c->Draw(hdc, client);
            cairo_surface_flush(s);
            const unsigned char* row =
                cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
            px = reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
        }
        cairo_surface_destroy(s);
        // The window's own caches were drawn at another scale: repaint them at 1x later.
        for (MControl* c : pm().GetControls())
            c->SetUpdate(0, 0);
        return px;
    }
    // The pixel at logical point (x, y), painted at `scale`.
    std::uint32_t PixelAt(double scale, int x, int y) {
        if (scale == 1.0)
            return Pixel(x, y);
        return ScaledPixel(scale, static_cast<int>(x * scale), static_cast<int>(y * scale));
    }
    // The notification codes the dialog received from control id, in order.
    std::vector<unsigned> Codes(unsigned id) const {
        std::vector<unsigned> out;
        for (const auto& n : dlg.notifications)
            if (n.id == id)
                out.push_back(n.code);
        return out;
    }

    TestDialog dlg;
    HWND hwnd = nullptr;
};

}  // namespace VKUI::test
