// The X11 backend at twice the scale (VEKORA_SCALE=2): the window keeps its logical geometry
// while the screen shows twice the pixels, and a click at a device position reaches the
// control under it.
#include "E2eSupport.h"
#include "ForeignClient.h"
#include "vkui/core/MControlFont.h"
#include "vkui/core/MDialog.h"
#include "vkui/core/MRender.h"

namespace VKUI {
namespace {

// A solid button that counts completed clicks and turns green after the first.
class Button : public MControlFont {
public:
    Button(MObject* parent, unsigned id, CRect rect) : MControlFont(parent, id, rect) {}
    void DrawControl(HDC& hdc, CRect clip) override { DrawThroughCache(hdc, clip); }
    void RenderControl(HDC& hdc, CRect) override { MRender::DrawColor(hdc, rect_, colour); }
    int OnControlLButtonDown(unsigned, CPoint) override { return 1; }
    // A click counts only when the release falls inside the button, given in logical coordinates.
    int OnControlLButtonUp(unsigned, CPoint pt) override {
        if (rect_.PtInRect(pt)) {
            ++clicks;
            colour = 0xFF00C000;
            UpdateControl(1, 0);
        }
        return 1;
    }
    // The initial blue. The test expects 0x2050E0 on the untouched button.
    ARGB colour = 0xFF2050E0;
    int clicks = 0;
};

class ScaledDialog : public MDialog {
public:
    void InitUI(CRect) override {
        SetBackColor(RGB(240, 240, 240), RGB(240, 240, 240));
        // The rectangles are logical: the left button spans x 20 to 120, and the right one spans x
        // 130 to 180.
        left = new Button(this, 1, CRect(20, 20, 120, 80));
        right = new Button(this, 2, CRect(130, 20, 180, 80));
        manager_.AddControl(left);
        manager_.AddControl(right);
    }
    Button* left = nullptr;
    Button* right = nullptr;
};

TEST(ScaledX11, LogicalGeometryOnTwiceThePixels) {
    Platform& p = Platform::Get();
    ASSERT_STREQ(p.Name(), "x11");
    ASSERT_EQ(p.Scale(), 2.0) << "run with --scale 2";
    ScaledDialog dlg;
    // The rectangle is logical, so the client area is 200 by 100.
    ASSERT_TRUE(dlg.Create(nullptr, L"scaled", 0x96000000, 0, CRect(100, 100, 300, 200)));
    ASSERT_TRUE(e2e::PumpUntil([&] { return p.PaintCount(dlg.GetSafeHwnd()) > 0; }, 3000));
    EXPECT_EQ(dlg.GetClientRect(), CRect(0, 0, 200, 100));
    e2e::WindowFacts f = e2e::Describe(p.NativeHandle(dlg.GetSafeHwnd()));
    // At scale 2 the logical x of 100 becomes 200, and 200 by 100 becomes 400 by 200.
    EXPECT_EQ(f.rootX, 200);
    EXPECT_EQ(f.width, 400);
    EXPECT_EQ(f.height, 200);
    // Device position of the left button's centre: 2 * (100 + 70, 100 + 50).
    ASSERT_EQ(e2e::Xdo("mousemove 340 300 sleep 0.1 click 1"), 0);
    ASSERT_TRUE(e2e::PumpUntil([&] { return dlg.left->clicks > 0; }, 3000));
    EXPECT_EQ(dlg.right->clicks, 0);
    e2e::PumpFor(200);
    std::string shot = e2e::Shot("scaled_2x");
    // The left button's x runs over 2 * (100 + 20) = 240 up to 2 * (100 + 120) - 1 = 439. Its y
    // runs from 240 to 359, which holds 319. The pixels at 239 and 440 are dialog background.
    EXPECT_EQ(e2e::PngPixel(shot, 240, 240), 0x00C000u) << "first device pixel of the button";
    EXPECT_EQ(e2e::PngPixel(shot, 439, 319), 0x00C000u) << "last device pixel of the button";
    EXPECT_TRUE(e2e::Close(e2e::PngPixel(shot, 239, 240), 0xF0F0F0));
    EXPECT_TRUE(e2e::Close(e2e::PngPixel(shot, 440, 319), 0xF0F0F0));
    // The right button starts at 2 * (100 + 130) = 460.
    EXPECT_EQ(e2e::PngPixel(shot, 460, 240), 0x2050E0u) << "the other button is untouched";
}

}  // namespace
}  // namespace VKUI
