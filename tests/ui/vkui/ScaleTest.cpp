// HiDPI: the scale the environment asks for, logical geometry at every scale, device-pixel
// back buffers, "@2x" pictures and text rendered at device resolution. Pixel checks run at 1x
// and 2x on the headless backend.
#include <cmath>
#include <cstdlib>
#include <optional>

#include "UiFixture.h"

namespace VKUI::test {
namespace {

// One scenario for ScaleFromEnvironment. The vekora and gdk fields are the strings to put in
// VEKORA_SCALE and GDK_SCALE, where nullptr means the variable is unset. The dpi field is passed
// straight to the call, and expected is the scale it must return.
struct EnvCase {
    const char* name;
    const char* vekora;
    const char* gdk;
    double dpi;
    double expected;
};

// Saves both scale variables before each case and puts them back afterwards, so a case's settings
// cannot leak into later cases or other tests. SetUp and TearDown must list the names in the same
// order, because saved_ is read by position.
class ScaleEnvironmentTest : public ::testing::TestWithParam<EnvCase> {
protected:
    void SetUp() override {
        for (const char* n : {"VEKORA_SCALE", "GDK_SCALE"}) {
            const char* v = std::getenv(n);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        const char* names[] = {"VEKORA_SCALE", "GDK_SCALE"};
        for (int i = 0; i < 2; ++i) {
            if (saved_[i])
                setenv(names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    // Holds one entry per variable, in loop order. nullopt records that the variable was unset, so
    // TearDown unsets it rather than setting it to an empty string.
    std::vector<std::optional<std::string>> saved_;
};

TEST_P(ScaleEnvironmentTest, Chooses) {
    const EnvCase& c = GetParam();
    // Unsetting on nullptr matters: otherwise a value left by the outer environment or by an
    // earlier case would still be read.
    auto set = [](const char* name, const char* v) {
        if (v)
            setenv(name, v, 1);
        else
            unsetenv(name);
    };
    set("VEKORA_SCALE", c.vekora);
    set("GDK_SCALE", c.gdk);
    EXPECT_DOUBLE_EQ(Platform::ScaleFromEnvironment(c.dpi), c.expected);
}

// Read as a priority order. VEKORA_SCALE beats GDK_SCALE and dpi: 2 wins over 3 and 192. A
// malformed VEKORA_SCALE ("big") falls through to GDK_SCALE. The dpi is used only when neither
// variable is set, and the expected values match dpi / 96 (144 gives 1.5, 120 gives 1.25). Results
// snap to a quarter (1.3 gives 1.25) and are clamped to 1..3 (5 gives 3, 0.5 gives 1). Nothing set
// with dpi 0 gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleEnvironmentTest,
                         ::testing::Values(EnvCase{"OwnVariableFirst", "2", "3", 192, 2.0},
                                           EnvCase{"RoundedToAQuarter", "1.3", nullptr, 0, 1.25},
                                           EnvCase{"GdkScaleNext", nullptr, "2", 96, 2.0},
                                           EnvCase{"MalformedFallsThrough", "big", "1.5", 0, 1.5},
                                           EnvCase{"DpiLast", nullptr, nullptr, 144, 1.5},
                                           EnvCase{"DpiQuarter", nullptr, nullptr, 120, 1.25},
                                           EnvCase{"NothingSetIsOne", nullptr, nullptr, 0, 1.0},
                                           EnvCase{"AtMostThree", "5", nullptr, 0, 3.0},
                                           EnvCase{"AtLeastOne", "0.5", nullptr, 0, 1.0}),
                         [](const ::testing::TestParamInfo<EnvCase>& i) {
                             // Names each instance after its case, so the names must stay unique
                             // and be made only of letters, digits and underscores.
                             return std::string(i.param.name);
                         });

// Draws its picture (when set) or its colour, and its title.
class Picture : public Probe {
public:
    using Probe::Probe;
    // With a picture set, frame 0 is stretched over the whole rect; otherwise the rect is filled
    // with colour_. The title is then drawn on top in opaque black, top-left, on one line in the
    // control's font. The text test measures exactly this ink.
    void RenderControl(HDC& hdc, CRect) override {
        if (image_)
            DrawImageFrameIndex(hdc, rect_, 0);
        else
            MRender::DrawColor(hdc, rect_, colour_);
        if (!title_.empty())
            MRender::DrawTextW(hdc, rect_, title_, 0xFF000000, GetFontSpec(),
                               DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
};

// Runs each test at the parameter scale. D truncates logical times scale to device pixels, so at
// 2.0 a control ending at logical 50 has its last device column at D(50) - 1 = 99.
class ScaledTest : public UiTest, public ::testing::WithParamInterface<double> {
protected:
    double S() const { return GetParam(); }
    int D(int logical) const { return static_cast<int>(logical * S()); }
};

TEST_P(ScaledTest, GeometryStaysLogicalAndPixelsFollowTheScale) {
    platform->SetScale(S());
    TestDialog dlg;
    // A white background gives the pixels outside the probe a known colour to compare against.
    dlg.SetBackColor(RGB(255, 255, 255), RGB(255, 255, 255));
    ASSERT_TRUE(dlg.CreateAt(300, 200));
    dlg.ShowWindow(SW_SHOW);
    // The probe is opaque red (alpha FF), so its device pixels can be compared exactly rather than
    // with Near.
    Probe* p = dlg.AddProbe(1, CRect(10, 10, 50, 30), 0xFFFF0000);
    platform->Pump();
    HWND h = dlg.GetSafeHwnd();
    EXPECT_EQ(dlg.GetClientRect(), CRect(0, 0, 300, 200)) << "logical size at every scale";
    EXPECT_EQ(p->GetRect(), CRect(10, 10, 50, 30));
    // The control covers exactly its device pixels.
    EXPECT_EQ(platform->DevicePixel(h, D(10), D(10)), 0xFFFF0000u);
    // At 2x the probe covers device (20,20)-(100,60). This checks the last pixel inside it, and
    // the next two checks look one pixel outside its left and right edges.
    EXPECT_EQ(platform->DevicePixel(h, D(50) - 1, D(30) - 1), 0xFFFF0000u);
    EXPECT_TRUE(Near(platform->DevicePixel(h, D(10) - 1, D(10)), 0xFFFFFFFF));
    EXPECT_TRUE(Near(platform->DevicePixel(h, D(50), D(30) - 1), 0xFFFFFFFF));
    // The bottom-right device pixel is the last one of the back buffer, which must span the whole
    // client at device size (599,399 at 2x).
    EXPECT_EQ(platform->DevicePixel(h, D(300) - 1, D(200) - 1) >> 24, 0xFEu) << "whole buffer";
    // D(300) is one column past the buffer, and reading there gives 0. Together with the check
    // above, this pins the buffer width to exactly D(300).
    EXPECT_EQ(platform->DevicePixel(h, D(300), 0), 0u) << "and no more";
    // Clicks arrive in logical coordinates.
    platform->Click(h, {30, 20});
    platform->Pump();
    // Logical (30,20) lies inside the probe's logical rect, so exactly one press must reach it.
    EXPECT_EQ(p->Count("down"), 1);
    // Kept in the per-test skin folder so the rendering can be inspected.
    platform->SavePng(h, skinDir + "scaled.png");
}

TEST_P(ScaledTest, TwinPictureIsUsedAboveOneTimes) {
    // name.png: 10 x 10 blue; name@2x.png: 20 x 20 with one-device-pixel stripes, which only a
    // display of 2 device pixels per logical pixel can show.
    WritePng("pic.png", 10, 10, 0xFF0000FF);
    {
        // Builds the twin picture: 20 x 20 device pixels in alternating columns, white at even x
        // and black at odd x.
        auto dc = DC::CreateImage(20, 20, 0, 0);
        for (int x = 0; x < 20; ++x)
            MRender::DrawColor(dc.get(), CRect(x, 0, x + 1, 20), x % 2 ? 0xFF000000 : 0xFFFFFFFF);
        ASSERT_TRUE(MRender::SaveDCToFile(dc.get(), skinDir + "pic@2x.png"));
    }
    // The scale must be set before the dialog is created so that the dialog is built at that
    // scale.
    platform->SetScale(S());
    TestDialog dlg;
    ASSERT_TRUE(dlg.CreateAt(100, 100));
    dlg.ShowWindow(SW_SHOW);
    auto* pic = new Picture(&dlg, 2, CRect(20, 20, 30, 30));
    dlg.GetPaintManager().AddControl(pic);
    ASSERT_EQ(pic->SetImage(L"pic.png", 1), 1);
    // The reported size stays 10 x 10 even when the 20 x 20 twin is the one loaded.
    EXPECT_EQ(pic->GetImageSize(), CSize(10, 10)) << "picture sizes are logical";
    platform->Pump();
    HWND h = dlg.GetSafeHwnd();
    // At 2x, D(20) = 40 is an even twin column (white), 41 is odd (black) and D(30) - 1 = 59 is
    // odd (black), all in the middle row D(25) = 50. At 1x, logical columns 20 and 29 are the
    // first and last of the plain blue picture.
    if (S() > 1) {
        EXPECT_EQ(platform->DevicePixel(h, D(20), D(25)), 0xFFFFFFFFu);
        EXPECT_EQ(platform->DevicePixel(h, D(20) + 1, D(25)), 0xFF000000u);
        EXPECT_EQ(platform->DevicePixel(h, D(30) - 1, D(25)), 0xFF000000u);
    } else {
        EXPECT_EQ(platform->DevicePixel(h, 20, 25), 0xFF0000FFu);
        EXPECT_EQ(platform->DevicePixel(h, 29, 25), 0xFF0000FFu);
    }
}

// The ink of a text control: its bounding box and how many device pixels it covers.
struct Ink {
    // Encloses every dark device pixel found.
    CRect box;
    int pixels = 0;
    int blocks = 0;         // 2 x 2 device-pixel blocks touching ink
    int uniformBlocks = 0;  // of those, blocks whose four pixels are equal
};

// A pixel counts as dark when its low byte (blue) is below 0xF0, so on a white background only the
// glyphs count. The first pass counts the ink and bounds it. The second pass tiles the region into
// 2 x 2 blocks from the top-left and skips an odd last row or column. For example, a block of four
// identical black pixels is uniform, while a block with one antialiased grey edge pixel is not.
Ink MeasureInk(HeadlessPlatform* p, HWND h, CRect device) {
    Ink ink;
    auto dark = [&](int x, int y) { return (p->DevicePixel(h, x, y) & 0xFF) < 0xF0; };
    for (int y = device.top; y < device.bottom; ++y)
        for (int x = device.left; x < device.right; ++x)
            if (dark(x, y)) {
                ++ink.pixels;
                ink.box = CRect::Union(ink.box, CRect(x, y, x + 1, y + 1));
            }
    for (int y = device.top; y + 1 < device.bottom; y += 2)
        for (int x = device.left; x + 1 < device.right; x += 2) {
            std::uint32_t a = p->DevicePixel(h, x, y), b = p->DevicePixel(h, x + 1, y),
                          c = p->DevicePixel(h, x, y + 1), d = p->DevicePixel(h, x + 1, y + 1);
            // Blocks with no dark pixel are skipped, so the white background adds nothing to
            // either count.
            if (!(dark(x, y) || dark(x + 1, y) || dark(x, y + 1) || dark(x + 1, y + 1)))
                continue;
            ++ink.blocks;
            // Uniform means all four full ARGB values are exactly equal.
            if (a == b && b == c && c == d)
                ++ink.uniformBlocks;
        }
    return ink;
}

TEST_F(UiTest, TextIsRenderedAtDeviceResolution) {
    Ink at[2];
    for (int i = 0; i < 2; ++i) {
        // Scale 1 then scale 2, with the same logical dialog and text, so the ink should cover the
        // same logical area both times.
        double scale = i + 1;
        platform->SetScale(scale);
        TestDialog dlg;
        dlg.SetBackColor(RGB(255, 255, 255), RGB(255, 255, 255));
        ASSERT_TRUE(dlg.CreateAt(200, 60));
        dlg.ShowWindow(SW_SHOW);
        // No image is set, so Picture fills with opaque white and only the title's glyphs register
        // as dark.
        auto* text = new Picture(&dlg, 3, CRect(10, 10, 190, 50), 0xFFFFFFFF);
        text->SetTitle(L"模式 A Profile");
        text->SetFont(L"sans", 20, FontStyleRegular);
        dlg.GetPaintManager().AddControl(text);
        platform->Pump();
        // Measures the whole device buffer: 200 x 60 at 1x and 400 x 120 at 2x.
        at[i] =
            MeasureInk(platform, dlg.GetSafeHwnd(),
                       CRect(0, 0, static_cast<int>(200 * scale), static_cast<int>(60 * scale)));
        platform->SavePng(dlg.GetSafeHwnd(), skinDir + "text" + std::to_string(i + 1) + "x.png");
    }
    // Without a real amount of ink at 1x, the ratio checks below could pass on near-empty
    // renderings.
    ASSERT_GT(at[0].pixels, 50);
    // Same logical extent: twice the device pixels each way, four times the ink.
    EXPECT_NEAR(at[1].box.Width(), 2 * at[0].box.Width(), 6);
    EXPECT_NEAR(at[1].box.Height(), 2 * at[0].box.Height(), 6);
    // Doubling both dimensions quadruples the area; requiring more than three times leaves room
    // for rasterisation differences.
    EXPECT_GT(at[1].pixels, 3 * at[0].pixels);
    // An enlarged 1x rendering would consist of uniform 2 x 2 blocks; glyphs drawn at device
    // resolution have edges inside the blocks.
    EXPECT_LT(at[1].uniformBlocks, at[1].blocks * 3 / 4)
        << at[1].uniformBlocks << " of " << at[1].blocks << " blocks uniform";
}

// Runs every ScaledTest at 1.0 and 2.0 and names the instances Single and Double.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledTest, ::testing::Values(1.0, 2.0),
                         [](const ::testing::TestParamInfo<double>& i) {
                             return i.param > 1 ? std::string("Double") : std::string("Single");
                         });

}  // namespace
}  // namespace VKUI::test
