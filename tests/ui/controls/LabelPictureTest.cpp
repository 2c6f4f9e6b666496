// Labels and pictures: text placement and marked runs, show modes, animated pictures, the
// GIF decoder, the sliding text.
#include "ControlsFixture.h"
#include "vkui/controls/CGifPicture.h"
#include "vkui/controls/CPhotoFrame.h"
#include "vkui/controls/CSliderPicture.h"
#include "vkui/controls/MPicture.h"
#include "vkui/controls/MText.h"
#include "vkui/controls/MoveShowText.h"
#include "vkui/core/GifDecoder.h"

namespace VKUI::test {
namespace {

// The horizontal extent of dark ink in a rect (first and last column), or {-1, -1}.
template <typename Test>
std::pair<int, int> InkColumns(Test& t, const CRect& r, bool (*ink)(std::uint32_t)) {
    // Both start at -1, and that pair is returned when no column in the rect has ink.
    int first = -1, last = -1;
    // Columns go left to right and each is scanned top to bottom. For example, ink in columns 25
    // to 60 gives {25, 60}.
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (ink(t.PixelAt(1.0, x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                // One inked pixel settles the column, so the rest of it is skipped. first is set
                // only once, while last moves on with each inked column.
                break;
            }
    return {first, last};
}

bool Dark(std::uint32_t p) {
    // Red is read from bits 16 to 23, green from 8 to 15 and blue from 0 to 7. Alpha is ignored,
    // and all three channels must be below 0x80.
    return ((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
}
bool Orange(std::uint32_t p) {
    // The mark colour 0xFFFF8000 passes (red FF, green 80, blue 00). Black text fails on red, and
    // a white background fails on green and blue.
    return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0xB0 && (p & 0xFF) < 0x60;
}

struct AlignCase {
    const char* name;
    unsigned align;
};

class TextAlignTest : public ControlTest, public ::testing::WithParamInterface<AlignCase> {
public:
    using ControlTest::PixelAt;
};

TEST_P(TextAlignTest, TitleSitsWhereTheAlignmentSays) {
    const CRect r(20, 20, 320, 50);
    auto* t = static_cast<MText*>(dlg.CreateControl(L"MText", 57, r, L"Macro", 1, 1));
    t->SetTextColor(0xFF000000);
    t->SetAlignment(GetParam().align);
    pm().Invalidate();
    auto [first, last] = InkColumns(*this, r, Dark);
    ASSERT_GE(first, 0) << "the title is drawn";
    // Midpoint of the inked span. It is compared with the rect centre (20 + 320) / 2 = 170 for the
    // centred case.
    int centre = (first + last) / 2;
    switch (GetParam().align) {
        case 0:
            // Near alignment: ink must start within 4 pixels of the left edge at 20.
            EXPECT_LT(first, r.left + 4);
            break;
        case 1:
            EXPECT_NEAR(centre, (r.left + r.right) / 2, 4);
            break;
        case 2:
            // Far alignment: ink must end after column 315, within 5 pixels of the right edge.
            EXPECT_GT(last, r.right - 5);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlignTest,
                         ::testing::Values(AlignCase{"Near", 0}, AlignCase{"Centre", 1},
                                           AlignCase{"Far", 2}),
                         [](const ::testing::TestParamInfo<AlignCase>& i) {
                             return std::string(i.param.name);
                         });

class LabelTest : public ControlTest {
public:
    using ControlTest::PixelAt;
};

TEST_F(LabelTest, MarkedTextDrawsTheMarkInItsColourOnlyWhereItOccurs) {
    const CRect r(20, 20, 380, 50);
    auto* t = static_cast<MText*>(dlg.CreateControl(L"MText", 57, r, L"aaaa BBBB cccc", 1, 1));
    t->SetTextColor(0xFF000000);
    t->SetFont(t->GetTextFont(), 20, 0);
    // BBBB starts at index 5 of "aaaa BBBB cccc". The search here starts at 0 and finds it.
    t->SetMarkText(L"BBBB", 0xFFFF8000, 0);
    auto [mFirst, mLast] = InkColumns(*this, r, Orange);
    ASSERT_GE(mFirst, 0) << "the mark is drawn in its colour";
    // The mark's expected left edge is the width of the text before it. This uses the label's own
    // font spec, so any font size works.
    int before = MRender::GetTextBounds(t->GetFontSpec(), L"aaaa ").cx;
    int mark = MRender::GetTextBounds(t->GetFontSpec(), L"BBBB").cx;
    EXPECT_NEAR(mFirst, r.left + before, 3);
    EXPECT_NEAR(mLast, r.left + before + mark, 3);

    // Index 6 is past the B at index 5, so no full BBBB remains to be found.
    t->SetMarkText(L"BBBB", 0xFFFF8000, 6);  // searched from index 6: not found
    EXPECT_LT(InkColumns(*this, r, Orange).first, 0) << "drawn as plain text";
}

TEST_F(LabelTest, LabelsAndPicturesLetPressesMoveTheWindow) {
    WritePng("bk.png", 10, 10, 0xFF336699);
    auto* pic = static_cast<MPicture*>(
        dlg.CreateControl(L"MPicture", 30, CRect(0, 0, 400, 300), L"", 1, 1));
    pic->SetImage(L"bk.png");
    // Mode 2 stretches the 10 x 10 image over the whole 400 x 300 picture. This is what the colour
    // check at (300, 200) below relies on.
    pic->SetShowMode(2, 0);
    dlg.CreateControl(L"MText", 31, CRect(10, 10, 200, 40), L"Title", 1, 1);
    // The first press lands on the label and the second on the picture behind it. Each one is
    // expected to start a window drag.
    Click({100, 25});
    Click({300, 200});
    EXPECT_EQ(platform->MoveDragCount(hwnd), 2);
    EXPECT_TRUE(Near(Pixel(300, 200), 0x336699)) << "stretched over the window";
}

struct ModeCase {
    const char* name;
    // mode and parameter go to SetShowMode. probe is a window point, and expected is its colour
    // without alpha.
    int mode, parameter;
    CPoint probe;
    std::uint32_t expected;
};

class PictureModeTest : public ControlTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PictureModeTest, DrawsByItsShowMode) {
    // 20 x 20: a 4-pixel red border around a blue centre.
    WritePng("pic.png", 20, 20, 0xFF0000FF, 0xFFFF0000, 4);
    const CRect r(100, 100, 200, 160);
    auto* pic = static_cast<MPicture*>(dlg.CreateControl(L"MPicture", 30, r, L"", 1, 1));
    ASSERT_TRUE(pic->SetImage(L"pic.png"));
    EXPECT_EQ(pic->SetShowMode(GetParam().mode, GetParam().parameter),
              GetParam().mode == 0 && GetParam().parameter == 0 ? 0 : 1);
    // Both calls come after SetShowMode. Mode 4 rows depend on the four 4-pixel margins, and mode
    // 5 rows depend on the custom rect.
    pic->SetShowModeMID(4, 4, 4, 4);
    pic->SetCustomRect(CRect(0, 0, 4, 4));
    EXPECT_TRUE(Near(Pixel(GetParam().probe.x, GetParam().probe.y), GetParam().expected))
        << std::hex << Pixel(GetParam().probe.x, GetParam().probe.y);
}

// The picture is 100 x 60 at (100, 100). The probes map into the 20 x 20 image as follows. Mode 1
// at y 101 hits image row 1, which is border. At y 125 it hits row 5 of the second tile, which is
// centre. Mode 4 at x 198 falls in the right 4-pixel margin. Mode 5 stretches the all-border
// top-left 4 x 4 corner over everything.
INSTANTIATE_TEST_SUITE_P(
    Modes, PictureModeTest,
    ::testing::Values(
        // Natural size at the left (alignment 0), vertically centred: rows 120..140.
        ModeCase{"NaturalLeft", 0, 0, {110, 130}, 0x0000FF},
        ModeCase{"NaturalLeaves", 0, 0, {150, 130}, 0xFFFFFF},
        ModeCase{"RepeatRows", 1, 0, {150, 101}, 0xFF0000},
        ModeCase{"RepeatSecondRow", 1, 0, {150, 125}, 0x0000FF},
        ModeCase{"Stretch", 2, 0, {150, 130}, 0x0000FF},
        ModeCase{"NineGridKeepsBorder", 3, 4, {150, 102}, 0xFF0000},
        ModeCase{"NineGridCentre", 3, 4, {150, 130}, 0x0000FF},
        ModeCase{"NineGridFourBorders", 4, 0, {198, 130}, 0xFF0000},
        ModeCase{"CustomRectIsBorder", 5, 0, {150, 130}, 0xFF0000}),
    [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

TEST_F(ControlTest, PhotoFrameFitsThePictureInsideItsFrame) {
    WritePng("photo.png", 40, 20, 0xFF00A000);
    auto* f = static_cast<CPhotoFrame*>(
        dlg.CreateControl(L"CPhotoFrame", 30, CRect(10, 10, 110, 110), L"", 1, 1));
    f->SetImage(L"photo.png");
    // A 40 x 20 photo centred in the 100 x 100 frame, whose centre is (60, 60), gives x 40..80 and
    // y 50..70.
    EXPECT_EQ(f->GetPictureRect(), CRect(40, 50, 80, 70)) << "natural size, centred";
    f->SetFill(1);
    // Width 90 leaves 5 pixels on each side, and height 45 keeps the 2:1 ratio. The top is 10 +
    // (100 - 45) / 2 = 37 with integer rounding.
    EXPECT_EQ(f->GetPictureRect(), CRect(15, 37, 105, 82)) << "scaled up, proportions kept";
}

// ---- Animated pictures -------------------------------------------------------------------

// A GIF of our own: w x h, a 4-colour global table, one frame per list of pixel indices,
// each with its delay (centiseconds). Codes are written 3 bits wide with a clear code before
// every second pixel, so the decoder's table never grows past 3-bit codes.
std::vector<unsigned char> MakeGif(int w, int h, const std::vector<std::vector<int>>& frames,
                                   int delayCs, int transparent = -1) {
    // The GIF89a signature, then the logical screen width and height as little-endian words.
    std::vector<unsigned char> g = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&](int v) {
        g.push_back(v & 0xFF);
        g.push_back((v >> 8) & 0xFF);
    };
    word(w);
    word(h);
    // The next two bytes are the background index and the aspect ratio, both 0.
    g.push_back(0x81);  // global table of 4 colours
    g.push_back(0);
    g.push_back(0);
    const unsigned char table[12] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    g.insert(g.end(), table, table + 12);
    for (const auto& pixels : frames) {
        // One graphic control extension per frame. The flag byte sets only the transparency bit,
        // followed by the delay word, the transparent index and the block terminator.
        g.insert(g.end(), {0x21, 0xF9, 4});
        g.push_back(transparent >= 0 ? 1 : 0);
        word(delayCs);
        g.push_back(transparent >= 0 ? transparent : 0);
        g.push_back(0);
        // The image descriptor covers the whole screen from (0, 0). Its flag byte 0 means no local
        // colour table, so the global table is used.
        g.push_back(0x2C);
        word(0), word(0), word(w), word(h);
        g.push_back(0);
        // A minimum code size of 2 makes code 4 the clear code and 5 the end code, and codes start
        // 3 bits wide. This is why put() writes 3 bits.
        g.push_back(2);  // minimum code size
        std::vector<unsigned char> data;
        std::uint32_t bits = 0;
        int n = 0;
        // Codes are packed least significant bit first. Whole bytes are emitted as they fill, and
        // up to 7 bits wait in bits.
        auto put = [&](int code) {
            bits |= static_cast<std::uint32_t>(code) << n;
            n += 3;
            while (n >= 8) {
                data.push_back(bits & 0xFF);
                bits >>= 8;
                n -= 8;
            }
        };
        // Pixels {0, 1, 2, 3} become the codes 4 0 1 4 2 3 5. That is 21 bits, so two bytes are
        // emitted by put and one is flushed below.
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (i % 2 == 0)
                put(4);  // clear
            put(pixels[i]);
        }
        put(5);  // end of information
        if (n > 0)
            data.push_back(bits & 0xFF);
        // Data is split into sub-blocks of at most 255 bytes, each preceded by its length. A
        // zero-length block then ends the frame.
        for (std::size_t i = 0; i < data.size(); i += 255) {
            std::size_t len = std::min<std::size_t>(255, data.size() - i);
            g.push_back(static_cast<unsigned char>(len));
            g.insert(g.end(), data.begin() + i, data.begin() + i + len);
        }
        g.push_back(0);
    }
    // The GIF trailer byte ends the file.
    g.push_back(0x3B);
    return g;
}

std::uint32_t ImagePixel(const Image* img, int x, int y) {
    cairo_surface_t* s = img->Surface();
    // Flushing is needed because cairo requires pending drawing to be flushed before the image
    // data is read directly.
    cairo_surface_flush(s);
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    // Reads one native 32-bit pixel, so the alpha ends up in the top byte as the checks below
    // compare it.
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

TEST(Gif, DecodesFramesColoursDelaysAndTransparency) {
    // Two 2 x 2 frames with a delay of 7 centiseconds, which is expected back as 70 ms.
    auto gif = MakeGif(2, 2, {{0, 1, 2, 3}, {3, 3, 3, 3}}, 7);
    auto frames = DecodeGif(gif.data(), gif.size());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].delayMs, 70);
    EXPECT_EQ(ImagePixel(frames[0].image.get(), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(ImagePixel(frames[0].image.get(), 1, 0), 0xFF00FF00u);
    EXPECT_EQ(ImagePixel(frames[0].image.get(), 0, 1), 0xFF0000FFu);
    EXPECT_EQ(ImagePixel(frames[1].image.get(), 1, 1), 0xFFFFFFFFu);

    // One 2 x 1 frame with transparent index 0, so the pixel at (1, 0) with index 0 must come out
    // with alpha 0. Its delay of 1 centisecond is raised to 100 ms.
    auto clear = MakeGif(2, 1, {{1, 0}}, 1, 0);
    frames = DecodeGif(clear.data(), clear.size());
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(ImagePixel(frames[0].image.get(), 1, 0) >> 24, 0u) << "transparent index";
    EXPECT_EQ(frames[0].delayMs, 100) << "tiny delays show at 100 ms";

    // The file cut in half must not crash the decoder, and at most the first frame can survive.
    std::vector<unsigned char> cut(gif.begin(), gif.begin() + gif.size() / 2);
    EXPECT_LE(DecodeGif(cut.data(), cut.size()).size(), 1u) << "a damaged file does not crash";
    const unsigned char junk[] = "not a gif at all";
    EXPECT_TRUE(DecodeGif(junk, sizeof junk).empty());
}

TEST_F(ControlTest, GifPictureAdvancesWithItsFrameTimes) {
    auto gif = MakeGif(4, 4, {std::vector<int>(16, 0), std::vector<int>(16, 2)}, 20);
    {
        // The file is written into skinDir, which is where SetImage below is expected to look up
        // L"anim.gif".
        std::FILE* f = std::fopen((skinDir + "anim.gif").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(gif.data(), 1, gif.size(), f);
        std::fclose(f);
    }
    auto* p = static_cast<CGifPicture*>(
        dlg.CreateControl(L"CGifPicture", 30, CRect(10, 10, 50, 50), L"", 1, 1));
    ASSERT_EQ(p->SetImage(L"anim.gif"), 1);
    EXPECT_EQ(p->GetFrameCount(), 2);
    EXPECT_TRUE(Near(Pixel(30, 30), 0xFF0000));
    p->SetRunState(1);
    // A delay of 20 centiseconds is 200 ms, so exactly one frame time passes here.
    platform->AdvanceTime(200);
    EXPECT_TRUE(Near(Pixel(30, 30), 0x0000FF)) << "the second frame after 200 ms";
    p->SetRunState(0);
    // With the run state at 0, a full second more must leave frame 1 showing.
    platform->AdvanceTime(1000);
    EXPECT_EQ(p->GetFrameIndex(), 1) << "stopped";
    // A failed load returns 0 and also drops the two frames that were loaded before.
    EXPECT_EQ(p->SetImage(L"missing.gif"), 0);
    EXPECT_EQ(p->GetFrameCount(), 0);
}

TEST_F(ControlTest, SliderPictureSlidesAndReportsTheNewFrame) {
    // A strip of three 20 x 10 frames, which SetImage below splits by the count 3.
    WriteStrip("slides.png", 20, 10, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    auto* s = static_cast<CSliderPicture*>(
        dlg.CreateControl(L"CSliderPicture", 30, CRect(10, 10, 110, 60), L"", 1, 1));
    s->SetImage(L"slides.png", 3);
    s->Prev();  // wraps to the last
    for (int i = 0; i < 25; ++i)
        platform->AdvanceTime(15), platform->Pump();
    EXPECT_EQ(s->GetCurrentFrame(), 2);
    EXPECT_TRUE(Near(Pixel(60, 35), 0x0000FF));
    ASSERT_FALSE(dlg.notifications.empty());
    // The last notification has code 2 and carries the new frame index, 2, in lParam.
    EXPECT_EQ(dlg.notifications.back().code, 2u);
    EXPECT_EQ(dlg.notifications.back().lParam, 2);
}

TEST_F(ControlTest, MoveShowTextSlidesALongTitleWhileHovered) {
    auto* t = static_cast<MoveShowText*>(dlg.CreateControl(
        L"MoveShowText", 30, CRect(10, 10, 60, 30), L"A title far too long for its place", 1, 1));
    Move({30, 20});
    EXPECT_TRUE(t->IsHover());
    // The pointer rests over the label for 40 x 30 = 1200 ms, so the slide offset should have
    // grown.
    for (int i = 0; i < 40; ++i)
        platform->AdvanceTime(30), platform->Pump();
    EXPECT_GT(t->GetSlide(), 0);
    Move({300, 200});
    EXPECT_EQ(t->GetSlide(), 0) << "back to the start when the pointer leaves";
    Click({30, 20});
    // Sliding does not stop the label from reporting a click, which arrives as code 2.
    EXPECT_EQ(Codes(30), (std::vector<unsigned>{2}));
}

}  // namespace
}  // namespace VKUI::test
