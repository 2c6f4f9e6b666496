// A shown test dialog on a fresh headless backend, with input helpers in client coordinates.
#pragma once

#include "UiFixture.h"

namespace VKUI::test {

class ControlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.CreateAt(400, 300));
        dlg.ShowWindow(SW_SHOW);
        hwnd = dlg.GetSafeHwnd();
        platform->Pump();
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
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
    void Key(unsigned vk, char32_t ch = 0) {
        platform->KeyDown(vk, ch);
        platform->KeyUp(vk);
        platform->Pump();
    }
    std::uint32_t Pixel(int x, int y) {
        platform->Pump();
        return platform->Pixel(hwnd, x, y) & 0xFFFFFF;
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
