/*
 * Renders an animation one frame at a time, each on a fresh Canvas. Each frame is reduced to
 * opaque pixels laid on white or fully transparent ones. A single palette is built for all frames,
 * and the frames are written as a looping GIF89 through giflib. Index 0 of the colour map is
 * reserved for transparency, so palette entry i is written at index i + 1 and Nearest returns
 * indices from 1.
 */
#include "GifWriter.h"

#include <cairo.h>
#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "Draw.h"

namespace skingen {

namespace {

// The colour map index used as the transparent colour in every frame and as the screen background.
constexpr int kTransparent = 0;

struct Rgb {
    std::uint8_t r, g, b;
};

// Up to 255 colours for the frames: every colour when there are few, else the most common
// 5-bit-per-channel buckets (each the mean of its pixels).
std::vector<Rgb> BuildPalette(const std::vector<std::vector<std::uint32_t>>& frames) {
    std::map<std::uint32_t, int> counts;
    for (const auto& f : frames)
        for (std::uint32_t p : f)
            if (p >> 24)
                ++counts[p & 0xFFFFFF];
    std::vector<Rgb> out;
    // When 255 colours or fewer occur, the palette holds them exactly, in ascending RGB order.
    if (counts.size() <= 255) {
        for (auto [c, n] : counts)
            out.push_back({static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                           static_cast<std::uint8_t>(c)});
        return out;
    }
    struct Bucket {
        double r = 0, g = 0, b = 0;
        int n = 0;
    };
    std::map<std::uint32_t, Bucket> buckets;
    for (auto [c, n] : counts) {
        // The bucket key keeps the top five bits of each channel: 0xFF8040 falls in the bucket 31,
        // 16, 8.
        std::uint32_t key = ((c >> 19) & 0x1F) << 10 | ((c >> 11) & 0x1F) << 5 | ((c >> 3) & 0x1F);
        Bucket& b = buckets[key];
        // Sums are weighted by pixel count, so each bucket's colour is the mean of its pixels
        // rather than of its distinct colours.
        b.r += ((c >> 16) & 0xFF) * n, b.g += ((c >> 8) & 0xFF) * n, b.b += (c & 0xFF) * n;
        b.n += n;
    }
    std::vector<Bucket> sorted;
    for (auto& [k, b] : buckets)
        sorted.push_back(b);
    // Buckets with the most pixels come first. The sort is not stable, so the order among equal
    // counts is not fixed.
    std::sort(sorted.begin(), sorted.end(),
              [](const Bucket& a, const Bucket& b) { return a.n > b.n; });
    // Keeping at most 255 buckets leaves index 0 free. Pixels of dropped buckets are later mapped
    // to their nearest kept colour.
    sorted.resize(std::min<std::size_t>(sorted.size(), 255));
    for (const Bucket& b : sorted)
        out.push_back({static_cast<std::uint8_t>(b.r / b.n), static_cast<std::uint8_t>(b.g / b.n),
                       static_cast<std::uint8_t>(b.b / b.n)});
    return out;
}

int Nearest(const std::vector<Rgb>& palette, std::uint32_t c) {
    // Linear search by squared RGB distance; on a tie the earlier entry wins.
    int best = 0, bestDist = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int dr = palette[i].r - static_cast<int>((c >> 16) & 0xFF);
        int dg = palette[i].g - static_cast<int>((c >> 8) & 0xFF);
        int db = palette[i].b - static_cast<int>(c & 0xFF);
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDist)
            best = static_cast<int>(i), bestDist = d;
    }
    // Palette entry i lives at colour map index i + 1.
    return best + 1;
}

}  // namespace

bool WriteAnimatedGif(const std::string& path, int width, int height, double scale, int steps,
                      int delayCs, const std::function<void(cairo_t*, int)>& draw) {
    const int w = static_cast<int>(std::lround(width * scale));
    const int h = static_cast<int>(std::lround(height * scale));
    // Frames as 0xAARRGGBB with colour laid on white (alpha kept to decide transparency).
    std::vector<std::vector<std::uint32_t>> frames;
    for (int step = 0; step < steps; ++step) {
        // Each frame gets a fresh canvas, so it starts transparent and no drawing carries over.
        Canvas canvas(width, height, scale);
        draw(canvas.Cr(), step);
        cairo_surface_flush(canvas.Surface());
        const unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
        int stride = cairo_image_surface_get_stride(canvas.Surface());
        std::vector<std::uint32_t> f(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = row[x];  // premultiplied
                unsigned a = p >> 24;
                // A pixel below half opacity becomes 0, the transparent marker.
                if (a < 128) {
                    f[static_cast<std::size_t>(y) * w + x] = 0;
                    continue;
                }
                // With premultiplied colour, adding 255 - a lays the pixel over white: a = 200 and
                // a stored 100 give 155. The min keeps the sum within a byte.
                auto over = [&](unsigned c) { return std::min(255u, c + (255 - a)); };
                // Alpha is forced to 0xFF, so even opaque black is nonzero and stays distinct from
                // the transparent 0.
                f[static_cast<std::size_t>(y) * w + x] =
                    0xFF000000u | over((p >> 16) & 0xFF) << 16 | over((p >> 8) & 0xFF) << 8 |
                    over(p & 0xFF);
            }
        }
        frames.push_back(std::move(f));
    }
    std::vector<Rgb> palette = BuildPalette(frames);
    GifColorType colours[256] = {};
    colours[kTransparent] = {255, 255, 255};
    // Unused map entries stay black.
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i + 1] = {palette[i].r, palette[i].g, palette[i].b};

    int err = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &err);
    if (!gif)
        return false;
    // GIF89 is needed for the graphics control and application extensions written below.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(256, colours);
    // Uses colour resolution 8 and background index kTransparent.
    bool ok = EGifPutScreenDesc(gif, w, h, 8, kTransparent, map) == GIF_OK;
    // Loop for ever.
    unsigned char netscape[] = "NETSCAPE2.0";
    unsigned char loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, netscape) == GIF_OK &&
         EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(w));
    for (const auto& f : frames) {
        if (!ok)
            break;
        GraphicsControlBlock gcb{};
        // Each frame is disposed to background after it is shown, so its pixels do not stay under
        // the next frame's transparent ones.
        gcb.DisposalMode = DISPOSE_BACKGROUND;
        gcb.UserInputFlag = false;
        gcb.DelayTime = delayCs;
        gcb.TransparentColor = kTransparent;
        GifByteType ext[4];
        std::size_t len = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = f[static_cast<std::size_t>(y) * w + x];
                line[static_cast<std::size_t>(x)] =
                    static_cast<GifPixelType>(p ? Nearest(palette, p) : kTransparent);
            }
            ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
        }
    }
    // The file is closed even after a failure, and its result also counts towards ok.
    ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok;
}

}  // namespace skingen
