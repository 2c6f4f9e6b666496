// What the painters draw: the colour wheel's exact colours, keyboards that agree with their
// key layouts, state strips whose states differ, the loading animation, the icon files and
// the shipped fonts.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "Draw.h"
#include "FontExtract.h"
#include "KeyboardPainter.h"
#include "PictureFiles.h"
#include "SkinPainter.h"
#include "Theme.h"
#include "app/features/text/LocalText.h"

namespace skingen {
namespace {

using testing::ShippedManifest;

// Installs the theme from the shipped manifest before each test, so palette lookups such as
// Theme::Pal see the shipped colours.
class Painters : public ::testing::Test {
protected:
    void SetUp() override { Theme::Install(ShippedManifest()); }
    // Throws rather than returning null, so a renamed entry stops the test with the missing name
    // in the message.
    const SkinEntry& Entry(const std::string& name) {
        const SkinEntry* e = ShippedManifest().Find(name);
        if (!e)
            throw std::runtime_error(name + " is not in the manifest");
        return *e;
    }
};

// Reads one native 32-bit ARGB word, with alpha in the top byte, so it compares directly with
// constants like 0xFF000000. The flush pushes pending drawing into memory before the read.
std::uint32_t Pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    // Rows are stride bytes apart, and the stride can exceed width × 4.
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// The picker's colour model, written out once more from its definition: HSL to RGB with the
// channels truncated.
double HueChannel(double v1, double v2, double h) {
    // The callers pass hues between -1/3 and 4/3, which a single wrap brings into 0..1.
    if (h < 0)
        h += 1;
    if (h > 1)
        h -= 1;
    // The channel climbs from v1 to v2 over the first sixth, stays at v2 up to one half, falls
    // back to v1 by two thirds, and then stays at v1.
    if (6 * h < 1)
        return v1 + (v2 - v1) * 6 * h;
    if (2 * h < 1)
        return v2;
    if (3 * h < 2)
        return v1 + (v2 - v1) * (2.0 / 3 - h) * 6;
    return v1;
}

std::uint32_t HslToRgb(double h, double s, double l) {
    if (s == 0) {
        // A grey of l = 0.5 truncates to 127, which is 0x7F.
        auto g = static_cast<std::uint32_t>(l * 255);
        return g << 16 | g << 8 | g;
    }
    // With l = 0.5 and s = 1: v2 = 1 and v1 = 0. For hue 0, red samples 1/3 and gets v2, giving
    // 255; green samples 0 and blue wraps to 2/3, both giving v1 = 0, so the result is 0xFF0000.
    double v2 = l < 0.5 ? l * (1 + s) : l + s - s * l, v1 = 2 * l - v2;
    auto c = [&](double hh) { return static_cast<std::uint32_t>(255 * HueChannel(v1, v2, hh)); };
    return c(h + 1.0 / 3) << 16 | c(h) << 8 | c(h - 1.0 / 3);
}

// Every pixel inside the wheel must match the model exactly, at both scales, so any change in
// rounding or geometry shows here.
TEST_F(Painters, ColourWheelHoldsTheModelsColourAtEveryPoint) {
    const SkinEntry& e = Entry("img_circlepalette.png");
    const double radius = e.IntArg("radius", 0), centre = e.width / 2.0;
    ASSERT_EQ(radius, 76) << "the picker accepts picks up to 76 pixels from its centre";
    for (double scale : {1.0, 2.0}) {
        Canvas canvas(e.width, e.height, scale);
        ASSERT_EQ(RenderEntry(e, scale, canvas, nullptr), PaintResult::Written);
        // The entry is square, so one side length serves both loops.
        const int n = static_cast<int>(e.width * scale);
        int checked = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Device pixels go back to logical units before measuring from the centre, so both
                // scales test the same wheel.
                const double dx = x / scale - centre, dy = y / scale - centre;
                const double d = std::hypot(dx, dy);
                const std::uint32_t p = Pixel(canvas.Surface(), x, y);
                // Truncating means d < 77 is checked exactly. Pixels with d from 77 to 78 form the
                // antialiased edge and go unchecked, and anything farther out must be fully
                // transparent.
                if (static_cast<int>(d) <= radius) {
                    // Hue counter-clockwise from red on the right, saturation from the
                    // centre, lightness one half.
                    double hue = std::atan2(-dy, dx) / (2 * M_PI);
                    // atan2 returns -π..π, so the hue lies in -0.5..0.5, and negative values move
                    // up by 1. The dy is negated because image rows grow downward, which makes hue
                    // increase counter-clockwise on screen.
                    hue += hue < 0 ? 1 : 0;
                    const std::uint32_t want = HslToRgb(hue, std::min(1.0, d / radius), 0.5);
                    ASSERT_EQ(p, 0xFF000000u | want)
                        << "scale " << scale << " at " << x << "," << y;
                    ++checked;
                } else if (d > radius + 2) {
                    ASSERT_EQ(p >> 24, 0u) << "outside the wheel at " << x << "," << y;
                }
            }
        }
        // At least a disc of radius 75 must have been checked: about 17,671 pixels at scale 1 and
        // 70,686 at scale 2. This stops the loop from passing with nothing checked.
        EXPECT_GT(checked, static_cast<int>(M_PI * 75 * 75 * scale * scale));
    }
}

TEST_F(Painters, WheelLandmarks) {
    const SkinEntry& e = Entry("img_circlepalette.png");
    Canvas canvas(e.width, e.height, 1);
    ASSERT_EQ(RenderEntry(e, 1, canvas, nullptr), PaintResult::Written);
    // The centre of the 162-pixel wheel is 81, so 81 + 76 is the rim on the right.
    EXPECT_EQ(Pixel(canvas.Surface(), 81 + 76, 81), 0xFFFF0000u) << "pure red on the right";
    EXPECT_EQ(Pixel(canvas.Surface(), 81, 81), 0xFF7F7F7Fu) << "grey in the centre";
    // Cyan on the left, as the model computes it (its green channel truncates to 254).
    EXPECT_EQ(Pixel(canvas.Surface(), 81 - 76, 81) & 0xFFFF00FFu, 0xFF0000FFu);
    // Green may be 254 or 255 there, because the model computes a value just under 1 before
    // truncating.
    EXPECT_GE((Pixel(canvas.Surface(), 81 - 76, 81) >> 8) & 0xFF, 254u);
}

// Every key of a keyboard picture lies under its clickable rectangle: its top face shows
// the keycap colour a few pixels inside the rectangle's corner, for every key of the
// layout, whatever the case around it.
TEST_F(Painters, KeyboardPicturesPutEveryKeyUnderItsRectangle) {
    int pictures = 0;
    for (const SkinEntry& e : ShippedManifest().entries) {
        // Entries whose light argument is "ghost" are not part of this check.
        if (e.style != "keyboard" || e.Arg("light") == "ghost")
            continue;
        SCOPED_TRACE(e.name);
        ++pictures;
        Box view;
        const std::vector<vekora::LayoutKey> keys = KeysForLayout(e.Arg("layout"), &view);
        ASSERT_FALSE(keys.empty());
        Canvas canvas(e.width, e.height, 1);
        ASSERT_EQ(RenderEntry(e, 1, canvas, nullptr), PaintResult::Written);
        // The expected keycap colour is the palette entry "kb-cap-" followed by the entry's caps
        // argument. Its channels lie in 0..1, hence the division by 255 below.
        const Colour cap = Theme::Pal("kb-cap-" + e.Arg("caps"));
        for (const vekora::LayoutKey& k : keys) {
            // Left of the legend, halfway down the top face.
            const std::uint32_t p =
                Pixel(canvas.Surface(), k.rect.left + 4, k.rect.top + k.rect.Height() * 2 / 5);
            const double r = ((p >> 16) & 0xFF) / 255.0, g = ((p >> 8) & 0xFF) / 255.0,
                         b = (p & 0xFF) / 255.0;
            EXPECT_EQ(p >> 24, 0xFFu);
            EXPECT_NEAR(r, cap.r, 0.2) << "key " << k.code << " at " << k.rect.left;
            EXPECT_NEAR(g, cap.g, 0.2) << "key " << k.code << " at " << k.rect.left;
            EXPECT_NEAR(b, cap.b, 0.2) << "key " << k.code << " at " << k.rect.left;
        }
        // The corners of the picture are clear: the case is rounded and inside the view.
        EXPECT_LT(Pixel(canvas.Surface(), 0, 0) >> 24, 0x40u);
    }
    // At least 13 pictures must have been checked, so losing keyboard entries fails the test
    // instead of skipping it.
    EXPECT_GE(pictures, 13);
}

// Making the width 10 pixels wider breaks the match with the layout's view. The renderer must
// refuse the entry and state the size it expects in the error.
TEST_F(Painters, KeyboardPictureOfAnotherSizeIsRefused) {
    SkinEntry e = Entry("device/kb_61k.png");
    e.width += 10;
    Canvas canvas(e.width, e.height, 1);
    std::string error;
    EXPECT_EQ(RenderEntry(e, 1, canvas, &error), PaintResult::BadArguments);
    EXPECT_NE(error.find("660 x 235"), std::string::npos) << error;
}

// LegendFor takes a key's label and code and returns the top and bottom legend, an arrow name, and
// whether the label is drawn as a word.
TEST(Legends, KeysShowTheirSymbols) {
    EXPECT_EQ(LegendFor(L"1", 30).top, "!");
    EXPECT_EQ(LegendFor(L"1", 30).bottom, "1");
    EXPECT_EQ(LegendFor(L"||", 49).bottom, "\\");
    EXPECT_EQ(LegendFor(L"Up", 82).arrow, "up");
    EXPECT_TRUE(LegendFor(L"Space", 44).top.empty());
    // A key labelled otherwise than its code's usual label keeps its own label.
    EXPECT_EQ(LegendFor(L"Home", 53).top, "Home");
    EXPECT_TRUE(LegendFor(L"Home", 53).bottom.empty());
    EXPECT_FALSE(LegendFor(L"F12", 69).word);
    EXPECT_TRUE(LegendFor(L"Shift", 225).word);
    // Keypad signs are single signs.
    EXPECT_EQ(LegendFor(L"-", 86).top, "-");
    EXPECT_TRUE(LegendFor(L"-", 86).bottom.empty());
}

// Normal, hover and pressed look different in every state strip, at both resolutions.
TEST_F(Painters, StateStripsShowEachState) {
    // Only entries of these styles are state strips; all others are left out.
    const std::set<std::string> styles = {
        "button",      "tab",           "title-button", "sidebar-button", "icon-button",
        "page-tile",   "menu-icon",     "check",        "row-icon",       "row-button",
        "list-button", "sidebar-arrow", "edit",         "combo"};
    for (const SkinEntry& e : ShippedManifest().entries) {
        if (!styles.count(e.style))
            continue;
        SCOPED_TRACE(e.name);
        for (double scale : {1.0, 2.0}) {
            Canvas canvas(e.width, e.height, scale);
            ASSERT_EQ(RenderEntry(e, scale, canvas, nullptr), PaintResult::Written);
            // Frame width in device pixels: a 124-wide entry with 4 frames is 62 pixels per frame
            // at scale 2.
            const int fw = static_cast<int>(e.FrameWidth() * scale);
            const int h = static_cast<int>(e.height * scale);
            // Copies frame i row by row from column i × fw on, so two frames can be compared as
            // whole vectors.
            auto frame = [&](int i) {
                std::vector<std::uint32_t> px;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < fw; ++x)
                        px.push_back(Pixel(canvas.Surface(), i * fw + x, y));
                return px;
            };
            std::vector<std::vector<std::uint32_t>> frames;
            for (int i = 0; i < e.frames; ++i)
                frames.push_back(frame(i));
            // Each unordered pair is compared once, which for 4 frames is 6 comparisons.
            for (int i = 0; i < e.frames; ++i) {
                for (int j = i + 1; j < e.frames; ++j) {
                    // Menu entries look alike hovered and pressed: both lie on the accent row.
                    if (e.style == "menu-icon" && i == 1 && j == 2)
                        continue;
                    EXPECT_NE(frames[i], frames[j]) << "frames " << i << " and " << j;
                }
            }
        }
    }
}

TEST(DrawnFiles, LoadingAnimationLoops) {
    for (const char* name : {"loading/loading.gif", "loading/loading@2x.gif"}) {
        SCOPED_TRACE(name);
        int err = 0;
        GifFileType* gif =
            DGifOpenFileName((std::string(SKINGEN_SKIN_DIR) + "/" + name).c_str(), &err);
        ASSERT_NE(gif, nullptr) << "missing or unreadable";
        ASSERT_EQ(DGifSlurp(gif), GIF_OK);
        // DGifSlurp reads every frame into SavedImages, and ImageCount counts them.
        EXPECT_GE(gif->ImageCount, 8);
        // The loop extension precedes the first frame, which keeps it.
        bool loops = false;
        // giflib attaches the extension blocks that come before an image to that image, so the
        // loop block is found on frame 0. Its identifying block is the 11-byte "NETSCAPE2.0".
        const SavedImage& first = gif->SavedImages[0];
        for (int i = 0; i < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock& b = first.ExtensionBlocks[i];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(b.Bytes), 11) == "NETSCAPE2.0")
                loops = true;
        }
        EXPECT_TRUE(loops) << "the animation plays once only";
        // Each frame needs a positive delay and a transparent colour index, both read from its
        // graphics control block.
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock gcb;
            ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK);
            EXPECT_GT(gcb.DelayTime, 0);
            EXPECT_NE(gcb.TransparentColor, NO_TRANSPARENT_COLOR);
        }
        // Compares the first frame with the middle one (frame 6 of 12) over SWidth × SHeight
        // raster bytes.
        const auto& a = gif->SavedImages[0];
        const auto& b = gif->SavedImages[gif->ImageCount / 2];
        std::size_t n = static_cast<std::size_t>(gif->SWidth) * gif->SHeight;
        EXPECT_NE(std::string(reinterpret_cast<char*>(a.RasterBits), n),
                  std::string(reinterpret_cast<char*>(b.RasterBits), n))
            << "the frames do not move";
        DGifCloseFile(gif, &err);
    }
}

TEST(DrawnFiles, ProgramIconInEverySize) {
    std::ifstream f(std::string(SKINGEN_SKIN_DIR) + "/vekoradriver.ico", std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GE(d.size(), 6u);
    // The ICO header is 6 bytes and the image count sits at byte 4; one 16-byte directory entry
    // per image follows from byte 6.
    const unsigned count = static_cast<unsigned char>(d[4]);
    ASSERT_GE(count, 4u);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t rec = 6 + 16 * i;
        // The outer bytes are cast to uint32 so that shifting the top byte by 24 cannot reach the
        // sign bit of an int.
        auto le32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) |
                   static_cast<unsigned char>(d[at + 1]) << 8 |
                   static_cast<unsigned char>(d[at + 2]) << 16 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 3])) << 24;
        };
        // The image's byte size is at +8 and its file offset at +12 of each entry. For the third
        // entry, which starts at 38, they are at 46 and 50.
        const std::uint32_t size = le32(rec + 8), offset = le32(rec + 12);
        ASSERT_LE(static_cast<std::size_t>(offset) + size, d.size()) << "image " << i;
        // Each image must lie inside the file and begin with the PNG signature.
        EXPECT_EQ(d.compare(offset, 4, "\x89PNG"), 0) << "image " << i;
    }
    // The hicolor theme needs a square PNG for each of these sizes, plus the SVG checked below.
    for (int s : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string n = std::to_string(s);
        auto size = testing::PictureSize(std::string(SKINGEN_ICON_DIR) + "/hicolor/" + n + "x" + n +
                                         "/apps/vekora-control-hub.png");
        ASSERT_TRUE(size) << n;
        EXPECT_EQ(size->width, s);
        EXPECT_EQ(size->height, s);
    }
    std::ifstream svg(std::string(SKINGEN_ICON_DIR) +
                      "/hicolor/scalable/apps/vekora-control-hub.svg");
    std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("width=\"256px\""), std::string::npos) << "icon themes measure in pixels";
}

// Lays `text` out with `fontFile` as the only font there is, so that a glyph the file lacks
// cannot be borrowed from another font; returns the number of glyphs it lacks.
int MissingGlyphs(const std::string& fontFile, const std::string& text) {
    // A fresh fontconfig configuration holding only this file, so Pango has no other font to fall
    // back on.
    FcConfig* config = FcConfigCreate();
    EXPECT_TRUE(FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(fontFile.c_str())));
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    // The font map keeps its own reference to the configuration, so the local reference can go.
    FcConfigDestroy(config);
    PangoContext* context = pango_font_map_create_context(map);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* d =
        pango_font_description_from_string((FontFileFamily(fontFile) + " 14").c_str());
    pango_layout_set_font_description(layout, d);
    pango_layout_set_text(layout, text.c_str(), -1);
    // Counts the characters that came out as unknown glyphs; without fallback, every character the
    // font lacks counts once.
    int missing = pango_layout_get_unknown_glyphs_count(layout);
    pango_font_description_free(d);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(map);
    return missing;
}

TEST(ShippedFonts, EveryTextOfBothLanguagesHasItsGlyphs) {
    std::string all;
    // Texts for ids 0 to 1999 in both language codes, joined as UTF-8 with newlines; ids without a
    // text add only the newline.
    for (int id = 0; id < 2000; ++id)
        for (int lang : {2052, 1033})
            all += ToUtf8(vekora::GetLocalText(id, lang)) + "\n";
    // More than 1000 bytes guards against a text table that returned nothing.
    ASSERT_GT(all.size(), 1000u);
    const std::string privateFont = std::string(SKINGEN_FONT_DIR) + "/SourceHanSansCN-Regular.otf";
    const std::string resourceFont = std::string(SKINGEN_SKIN_DIR) + "/res/vkui/106.ttf";
    EXPECT_EQ(FontFileFamily(privateFont), "Noto Sans CJK SC");
    EXPECT_FALSE(FontFileFamily(resourceFont).empty()) << resourceFont;
    // Both the private font and the resource font must cover every character on their own.
    EXPECT_EQ(MissingGlyphs(privateFont, all), 0);
    EXPECT_EQ(MissingGlyphs(resourceFont, all), 0);
    // The check itself notices a missing glyph: no face has one for a private-use code point.
    EXPECT_EQ(MissingGlyphs(privateFont, "A\uE000B"), 1);
}

TEST(ShippedFonts, ExtractedFaceIsOneFaceOfTheCollection) {
    const std::string out = ::testing::TempDir() + "extracted.otf";
    std::string error;
    // The extraction must succeed for an installed family, and the file it writes must report that
    // family name.
    ASSERT_TRUE(ExtractFontFace("Noto Sans CJK SC", "Regular", out, &error)) << error;
    EXPECT_EQ(FontFileFamily(out), "Noto Sans CJK SC");
    int count = 0;
    // FcFreeTypeQuery sets count to the number of faces in the file, so 1 means a single face
    // rather than a whole collection.
    FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(out.c_str()), 0, nullptr, &count);
    EXPECT_EQ(count, 1) << "a collection was copied instead of one face";
    // An unknown family must fail, with "not installed" in the error.
    EXPECT_FALSE(ExtractFontFace("No Such Family Anywhere", "Regular", out, &error));
    EXPECT_NE(error.find("not installed"), std::string::npos) << error;
}

}  // namespace
}  // namespace skingen
