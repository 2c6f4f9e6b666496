/*
 * Turns icon-file or PNG bytes into straight 0xAARRGGBB pixels and gives them to the platform as a
 * window icon. PngOfIcon scans an icon directory for its largest PNG-encoded entry.
 * DecodeIconBytes decodes that entry through Image, or the whole input when there is none, and
 * un-premultiplies Cairo's pixels. ApplyProgramIcon caches one decoded skin icon behind a mutex,
 * while ApplyResourceIcon decodes again on every call.
 */
#include "vkui/core/WindowIcon.h"

#include <cairo.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "vkui/core/Image.h"
#include "vkui/core/Manager.h"
#include "vkui/core/Resources.h"
#include "vkui/platform/Platform.h"

namespace VKUI {

namespace {

unsigned Le16(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
    // The top byte is widened before the shift so bit 31 is not shifted into a plain int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The PNG bytes of the largest PNG image of an icon file; empty when there is none.
std::vector<unsigned char> PngOfIcon(const std::vector<unsigned char>& b) {
    // The header is checked as a zero word, a type word of 1 and an entry count at offset 4;
    // 16-byte directory entries follow from offset 6.
    if (b.size() < 6 || Le16(b, 0) != 0 || Le16(b, 2) != 1)
        return {};
    unsigned count = Le16(b, 4);
    std::size_t best = 0, bestArea = 0;
    bool found = false;
    for (unsigned i = 0; i < count; ++i) {
        std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        if (entry + 16 > b.size())
            break;
        // A stored width or height of 0 means 256.
        unsigned w = b[entry] ? b[entry] : 256, h = b[entry + 1] ? b[entry + 1] : 256;
        std::size_t size = Le32(b, entry + 8), offset = Le32(b, entry + 12);
        // Writing size > b.size() - offset keeps offset + size from overflowing; size below 8 also
        // guarantees the 4-byte comparison below stays in range.
        if (offset > b.size() || size > b.size() - offset || size < 8)
            continue;
        static const unsigned char kPng[] = {0x89, 'P', 'N', 'G'};
        if (!std::equal(kPng, kPng + 4, b.begin() + static_cast<long>(offset)))
            continue;  // bitmap entries are not read
        // The largest area wins and ties keep the earlier entry, so a 256 by 256 entry (area
        // 65536) beats a 32 by 32 one (1024).
        if (!found || w * h > bestArea)
            best = entry, bestArea = w * h, found = true;
    }
    if (!found)
        return {};
    std::size_t size = Le32(b, best + 8), offset = Le32(b, best + 12);
    return {b.begin() + static_cast<long>(offset), b.begin() + static_cast<long>(offset + size)};
}

}  // namespace

bool DecodeIconBytes(const std::vector<unsigned char>& bytes, int& width, int& height,
                     std::vector<std::uint32_t>& argb) {
    std::vector<unsigned char> png = PngOfIcon(bytes);
    const std::vector<unsigned char>& source = png.empty() ? bytes : png;
    auto image = Image::FromPngBytes(source.data(), source.size());
    if (!image)
        return false;
    cairo_surface_t* s = image->Surface();
    // Pending drawing is flushed before the memory is read directly; rows are addressed through
    // the stride, which may exceed 4 * width.
    cairo_surface_flush(s);
    width = cairo_image_surface_get_width(s);
    height = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    argb.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24;
            // Cairo stores premultiplied colour, and dividing by alpha with rounding restores it:
            // for a 128 and c 64, (16320 + 64) / 128 = 128. Alpha 0 yields black.
            auto un = [a](unsigned c) { return a ? std::min(255u, (c * 255 + a / 2) / a) : 0u; };
            argb[static_cast<std::size_t>(y) * width + x] =
                (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) |
                un(p & 0xFF);
        }
    }
    return true;
}

bool ApplyProgramIcon(HWND hwnd) {
    // Decoded once per skin folder: every window shows the same picture.
    static std::mutex lock;
    // loadedFrom holds the last path tried, so a missing or broken file is not read again until
    // the skin path changes; w and h count only while pixels is non-empty.
    static std::string loadedFrom;
    static int w = 0, h = 0;
    static std::vector<std::uint32_t> pixels;
    std::lock_guard guard(lock);
    std::string path = Manager::SkinPath(L"vekoradriver.ico");
    if (path != loadedFrom) {
        loadedFrom = path;
        pixels.clear();
        std::ifstream f(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)),
                                         std::istreambuf_iterator<char>());
        if (!DecodeIconBytes(bytes, w, h, pixels))
            pixels.clear();
    }
    return !pixels.empty() && Platform::Get().SetWindowIcon(hwnd, w, h, pixels);
}

bool ApplyResourceIcon(HWND hwnd, unsigned resId) {
    std::vector<unsigned char> bytes;
    if (!FindResource(1, resId, L"ICO", bytes) && !FindResource(1, resId, L"PNG", bytes))
        return false;
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    return DecodeIconBytes(bytes, w, h, pixels) &&
           Platform::Get().SetWindowIcon(hwnd, w, h, pixels);
}

}  // namespace VKUI
