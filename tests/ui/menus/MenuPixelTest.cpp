// What a menu with icons and a hovered row looks like, in the window at 1x and rendered at 2x:
// the hover picture behind exactly the hovered row, the icon frame of each row's state, the
// title in the row's text colour, and at 2x sharp edges and text drawn at full resolution.
#include <cairo.h>

#include <cstdlib>

#include "MenuFixture.h"

namespace VKUI::test {
namespace {

constexpr std::uint32_t kBack = 0x303030;
constexpr std::uint32_t kHover = 0x2080E0;
// Icon frames: normal, hover, pressed, disabled.
const std::vector<ARGB> kIconFrames = {0xFFE02020, 0xFF20C020, 0xFFE0E020, 0xFF808080};

// Pixels of a picture at a given density, addressed in logical coordinates.
struct Picture {
    std::vector<std::uint32_t> pixels;  // unpremultiplied 0xAARRGGBB, device pixels
    int width = 0, height = 0, density = 1;
    std::uint32_t At(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }
    // The device pixel at logical (x, y).
    std::uint32_t Logical(int x, int y) const { return At(x * density, y * density); }
};

std::uint32_t Unpremultiply(std::uint32_t p) {
    unsigned a = p >> 24;
    if (a == 0)
        return 0;
    auto ch = [&](int s) { return std::min(255u, ((p >> s) & 0xFF) * 255 / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

int Brightness(std::uint32_t c) {
    return static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
}

// Fully inked and partly inked text pixels (white text) inside a logical box.
struct Ink {
    int full = 0, partial = 0;
};
Ink InkIn(const Picture& pic, const CRect& box, std::uint32_t back) {
    Ink ink;
    int lo = Brightness(back);
    for (int y = box.top * pic.density; y < box.bottom * pic.density; ++y)
        for (int x = box.left * pic.density; x < box.right * pic.density; ++x) {
            int b = Brightness(pic.At(x, y));
            if (b >= 245)
                ++ink.full;
            else if (b > lo + 20)
                ++ink.partial;
        }
    return ink;
}

class MenuPixelTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        WriteStrip("menu_icon_a.png", 16, 16, kIconFrames);
        WritePng("row_hover.png", 40, 30, 0xFF000000 | kHover);
        owned = Make(MenuKind::Plain, {300, 200}, 200);
        menu = static_cast<MenuWnd*>(owned.get());
        menu->SetTextColor(0xFFFFFFFF, 0xFF646464);
        ASSERT_EQ(menu->SetRowHoverImage(L"row_hover.png", 1), 1);
        menu->AddMenu(L"Add Light", 100, L"menu_icon_a.png");
        menu->AddMenu(L"Save to custom mode 1", 201, L"menu_icon_a.png");
        menu->AddMenu(L"Missing icon", 202, L"no_such_icon.png");
        menu->ShowWindow(SW_SHOW);
        platform->Pump();
        MoveOver(*menu, Centre(*menu, 201));
    }

    Picture Window() {
        Picture pic;
        CRect r = menu->GetClientRect();
        pic.width = r.Width();
        pic.height = r.Height();
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                pic.pixels.push_back(platform->Pixel(menu->GetSafeHwnd(), x, y));
        return pic;
    }

    // The menu's rows drawn over its background colour on a surface of the given density.
    Picture Rendered(int density) {
        CRect client = menu->GetClientRect();
        cairo_surface_t* s = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, client.Width() * density, client.Height() * density);
        cairo_surface_set_device_scale(s, density, density);
        {
            DC dc(s, 0, 0);
            HDC hdc = &dc;
            MRender::DrawColor(hdc, client, 0xFF000000 | kBack);
            for (MControl* c : menu->GetPaintManager().GetControls())
                c->Draw(hdc, client);
        }
        cairo_surface_flush(s);
        Picture pic;
        pic.width = cairo_image_surface_get_width(s);
        pic.height = cairo_image_surface_get_height(s);
        pic.density = density;
        int stride = cairo_image_surface_get_stride(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                pic.pixels.push_back(
                    Unpremultiply(reinterpret_cast<std::uint32_t*>(data + y * stride)[x]));
        std::string out = ::testing::TempDir() + "menu_hover_" + std::to_string(density) + "x.png";
        cairo_surface_write_to_png(s, out.c_str());
        cairo_surface_destroy(s);
        return pic;
    }

    // The checks both densities share.
    void ExpectMenuLook(const Picture& pic) {
        CRect added = menu->GetItem(100)->GetRect();
        CRect hovered = menu->GetItem(201)->GetRect();
        CRect missing = menu->GetItem(202)->GetRect();
        int iconTop = added.top + (added.Height() - 16) / 2;
        // Rows and hover picture.
        EXPECT_PRED2(Near, pic.Logical(hovered.left + 3, hovered.top + 2), kHover);
        EXPECT_PRED2(Near, pic.Logical(hovered.right - 2, hovered.bottom - 1), kHover);
        EXPECT_PRED2(Near, pic.Logical(added.left + 3, added.top + 2), kBack);
        EXPECT_PRED2(Near, pic.Logical(missing.left + 3, missing.top + 2), kBack);
        EXPECT_PRED2(Near, pic.Logical(hovered.left - 1, hovered.top + 2), kBack);
        // Icons: frame 0 on a normal row, frame 1 on the hovered one, 16 pixels in.
        EXPECT_PRED2(Near, pic.Logical(added.left + 16 + 8, iconTop + 8), 0xE02020);
        int hoverIconTop = hovered.top + (hovered.Height() - 16) / 2;
        EXPECT_PRED2(Near, pic.Logical(hovered.left + 16 + 8, hoverIconTop + 8), 0x20C020);
        EXPECT_PRED2(Near, pic.Logical(hovered.left + 16 + 15, hoverIconTop + 15), 0x20C020);
        EXPECT_PRED2(Near, pic.Logical(hovered.left + 16 + 16, hoverIconTop + 8), kHover);
        // Titles: white on the hovered row, grey on the others.
        CRect hoveredText(hovered.left + 34, hovered.top, hovered.right - 20, hovered.bottom);
        EXPECT_GT(InkIn(pic, hoveredText, kHover).full, 10) << "white title on the hover";
        int grey = 0;
        CRect addedText(added.left + 34, added.top, added.right - 20, added.bottom);
        for (int y = addedText.top * pic.density; y < addedText.bottom * pic.density; ++y)
            for (int x = addedText.left * pic.density; x < addedText.right * pic.density; ++x)
                grey += Near(pic.At(x, y), 0x646464) ? 1 : 0;
        EXPECT_GT(grey, 5) << "grey title on a normal row";
    }

    std::unique_ptr<MenuBase> owned;
    MenuWnd* menu = nullptr;
};

TEST_F(MenuPixelTest, AtOneTimesTheWindowShowsTheHoveredRowIconsAndTitles) {
    ASSERT_EQ(menu->GetItem(201)->GetState(), 1);
    Picture pic = Window();
    platform->SavePng(menu->GetSafeHwnd(), ::testing::TempDir() + "menu_hover_window.png");
    ExpectMenuLook(pic);
}

TEST_F(MenuPixelTest, AtTwoTimesEdgesFallOnDevicePixelsAndTextIsDrawnAtFullResolution) {
    Picture one = Rendered(1);
    Picture two = Rendered(2);
    ExpectMenuLook(one);
    ExpectMenuLook(two);
    // The hover picture starts exactly on the row's first device row.
    CRect hovered = menu->GetItem(201)->GetRect();
    EXPECT_PRED2(Near, two.At(hovered.left * 2 + 6, hovered.top * 2), kHover);
    EXPECT_PRED2(Near, two.At(hovered.left * 2 + 6, hovered.top * 2 - 1), kBack);
    // The icon's left edge: device column 2 x 16 is icon, the one before is hover.
    int iconY = (hovered.top + (hovered.Height() - 16) / 2 + 8) * 2;
    EXPECT_PRED2(Near, two.At((hovered.left + 16) * 2, iconY), 0x20C020);
    EXPECT_PRED2(Near, two.At((hovered.left + 16) * 2 - 1, iconY), kHover);
    // Text rasterised at 2x has four times the inked area and relatively thinner
    // antialiased edges; a 1x picture stretched up would keep (or blur) its edges.
    CRect box(hovered.left + 34, hovered.top, hovered.right - 20, hovered.bottom);
    Ink a = InkIn(one, box, kHover), b = InkIn(two, box, kHover);
    ASSERT_GT(a.full, 0);
    EXPECT_GT(b.full, 3 * a.full);
    double edge1 = static_cast<double>(a.partial) / a.full;
    double edge2 = static_cast<double>(b.partial) / b.full;
    EXPECT_LT(edge2, edge1 * 0.8) << "edges at 1x " << edge1 << ", at 2x " << edge2;
}

}  // namespace
}  // namespace VKUI::test
