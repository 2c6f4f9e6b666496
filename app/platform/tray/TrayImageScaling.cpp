/*
 * Chooses one of the supplied icon sizes for a target area and resamples it into that area with a
 * box filter. PickTrayImage returns a pointer into the caller's vector, so that vector must
 * outlive the pointer's use. ScaleTrayImage keeps the aspect ratio, centres the result and
 * averages in premultiplied space, so the colour of fully transparent pixels adds nothing to the
 * edges. Pixels outside the drawn rectangle stay 0, which is fully transparent.
 */
#include "app/platform/tray/TrayImageScaling.h"

#include <algorithm>
#include <cmath>

namespace vekora {
namespace {

// A size mismatch is rejected, so indexing argb with y * width + x never reads past its end; a 2 ×
// 3 image needs exactly 6 words.
bool Usable(const TrayImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.argb.size() == static_cast<size_t>(image.width) * image.height;
}

struct Premultiplied {
    double a = 0, r = 0, g = 0, b = 0;
};

// Alpha becomes 0..1 and each colour is scaled by it; 0x80FF0000 gives a ≈ 0.502, r ≈ 128.0, g = b
// = 0.
Premultiplied Load(uint32_t pixel) {
    const double a = (pixel >> 24) / 255.0;
    return {a, ((pixel >> 16) & 0xFF) * a, ((pixel >> 8) & 0xFF) * a, (pixel & 0xFF) * a};
}

// Alpha goes back to 0..255 but the colours stay multiplied by alpha, so the word is
// premultiplied; each channel is rounded and clamped to 0..255.
uint32_t Store(const Premultiplied& p) {
    auto channel = [](double v) {
        return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return channel(p.a * 255.0) << 24 | channel(p.r) << 16 | channel(p.g) << 8 | channel(p.b);
}

}  // namespace

// With sizes 16, 32 and 48 and a 22 × 22 area, 32 is the smallest that covers it; for 64 × 64 none
// covers, so 48 is returned. On equal areas the earlier image is kept, because the comparisons are
// strict.
const TrayImage* PickTrayImage(const std::vector<TrayImage>& images, int width, int height) {
    const TrayImage* covering = nullptr;
    const TrayImage* largest = nullptr;
    for (const TrayImage& image : images) {
        if (!Usable(image)) {
            continue;
        }
        if (largest == nullptr || image.width * image.height > largest->width * largest->height) {
            largest = &image;
        }
        if (image.width >= width && image.height >= height &&
            (covering == nullptr ||
             image.width * image.height < covering->width * covering->height)) {
            covering = &image;
        }
    }
    return covering != nullptr ? covering : largest;
}

std::vector<uint32_t> ScaleTrayImage(const TrayImage& image, int width, int height) {
    if (width <= 0 || height <= 0 || !Usable(image)) {
        return {};
    }
    std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0);
    // For a 48 × 24 image in 22 × 22, scale = min(0.458, 0.917) = 0.458, so drawnW = 22 and drawnH
    // = 11; left = 0 and top = 5, and rows 0–4 and 16–21 stay transparent.
    const double scale = std::min(static_cast<double>(width) / image.width,
                                  static_cast<double>(height) / image.height);
    // The max(1, …) keeps at least one pixel when a very thin image would round to zero.
    const int drawnW = std::max(1, static_cast<int>(std::lround(image.width * scale)));
    const int drawnH = std::max(1, static_cast<int>(std::lround(image.height * scale)));
    const int left = (width - drawnW) / 2;
    const int top = (height - drawnH) / 2;
    // Each target pixel averages the source area it covers (box filter), which keeps thin
    // lines of a large icon visible when it shrinks to tray size, and repeats pixels when it
    // grows.
    const double sx = static_cast<double>(image.width) / drawnW;
    // sx and sy are source pixels per target pixel, for example 48 / 22 ≈ 2.18.
    const double sy = static_cast<double>(image.height) / drawnH;
    for (int y = 0; y < drawnH; ++y) {
        const double y0 = y * sy;
        const double y1 = y0 + sy;
        for (int x = 0; x < drawnW; ++x) {
            const double x0 = x * sx;
            const double x1 = x0 + sx;
            Premultiplied sum;
            double area = 0;
            // The row loop runs from floor(y0) up to y1, clipped to the image; hy is the part of
            // row py that lies inside [y0, y1), so the first and last rows count only partly.
            for (int py = static_cast<int>(y0); py < std::min<double>(y1, image.height); ++py) {
                const double hy = std::min<double>(y1, py + 1) - std::max<double>(y0, py);
                for (int px = static_cast<int>(x0); px < std::min<double>(x1, image.width); ++px) {
                    const double wx = std::min<double>(x1, px + 1) - std::max<double>(x0, px);
                    const double w = wx * hy;
                    const Premultiplied p =
                        Load(image.argb[static_cast<size_t>(py) * image.width + px]);
                    sum.a += p.a * w;
                    sum.r += p.r * w;
                    sum.g += p.g * w;
                    sum.b += p.b * w;
                    area += w;
                }
            }
            // When no source area was covered, the division is skipped and the pixel stays
            // transparent.
            if (area > 0) {
                sum.a /= area;
                sum.r /= area;
                sum.g /= area;
                sum.b /= area;
            }
            // The left and top offsets centre the drawn rectangle in the output.
            out[static_cast<size_t>(top + y) * width + left + x] = Store(sum);
        }
    }
    return out;
}

}  // namespace vekora
