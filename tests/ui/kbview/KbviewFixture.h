// Shared pieces of the keyboard-view, colour-picker and device-control tests: a shown
// 1000 x 500 dialog on a fresh headless backend, input helpers in client coordinates, stand-in
// skin pictures drawn from the real layouts, and off-screen rendering at any scale.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "app/device/KeyboardLayouts.h"
#include "vkui/controls/VekoraKeyboardCtrl.h"
#include "vkui/core/TextUtil.h"

namespace VKUI::test {

// One notification as the owner received it: (code, wParam as index, lParam as key).
struct Note {
    unsigned code;
    int index;
    long key;
    bool operator==(const Note&) const = default;
    friend void PrintTo(const Note& n, std::ostream* os) {
        *os << "(" << n.code << ", " << n.index << ", " << n.key << ")";
    }
};

// The codes alone.
inline std::vector<unsigned> CodesOf(const std::vector<Note>& notes) {
    std::vector<unsigned> out;
    for (const Note& n : notes)
        out.push_back(n.code);
    return out;
}

class KbTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    PaintManager& pm() { return dlg.GetPaintManager(); }
    template <typename T>
    T* Add(T* control) {
        pm().AddControl(control);
        return control;
    }

    // A keyboard view (id 49) filled with the model's layout, its stand-in picture and the
    // key highlight picture, in the given mode.
    VekoraKeyboardCtrl* AddKeyboard(vekora::DeviceModel model, unsigned mode = 1);
    // Client centre of the key with that code (fails the test when missing).
    CPoint KeyCentre(VekoraKeyboardCtrl* view, unsigned long code) const;
    CRect KeyClientRect(VekoraKeyboardCtrl* view, unsigned long code) const;
    KEY_INFO* Item(VekoraKeyboardCtrl* view, unsigned long code) const;
    // The codes of the checked keys, in view order.
    std::vector<unsigned long> Checked(VekoraKeyboardCtrl* view) const;

    // Draws the layout's stand-in keyboard picture: a dark case with grey keycaps.
    void WriteKeyboardPicture(const std::string& name, const vekora::KeyboardLayout& layout);

    void Move(CPoint p);
    void Down(CPoint p, int button = 1);
    void Up(CPoint p, int button = 1);
    void Click(CPoint p, int button = 1);
    void Key(unsigned vk);
    // Tab as the modal loop delivers it: through the dialog's pre-translation.
    void Tab();
    std::uint32_t Pixel(int x, int y);

    std::vector<Note> Notes(unsigned id) const;

    TestDialog dlg;
    HWND hwnd = nullptr;
};

// A control rendered off-screen at a scale, exactly as the window paints it (background,
// then the control through its own Draw).
class OffscreenShot {
public:
    OffscreenShot(MControl* control, double scale, ARGB background = 0xFFF0F0F0);
    // The unpremultiplied 0xRRGGBB at device pixel (x, y) of the control's rect.
    std::uint32_t Device(int x, int y) const;
    // The device pixel at the top-left of client point p.
    std::uint32_t At(CPoint p) const;
    bool Save(const std::string& path) const;
    double Scale() const { return scale_; }

private:
    std::unique_ptr<DC> dc_;
    CRect rect_;
    double scale_;
};

// Channel helpers on 0xRRGGBB.
inline int Red(std::uint32_t c) {
    return (c >> 16) & 0xFF;
}
inline int Green(std::uint32_t c) {
    return (c >> 8) & 0xFF;
}
inline int Blue(std::uint32_t c) {
    return c & 0xFF;
}

}  // namespace VKUI::test
