/*
 * Decodes GIF bytes into composed frames. Reader walks the input, DecodeGif parses the header,
 * colour tables and blocks, and Lzw turns each image's sub-block data into palette indices. The
 * indices are painted onto one persistent canvas, which ToImage copies into a new Image after
 * every frame. A graphic control extension sets delay, transparency and disposal for the next
 * image only, and they are reset after each frame.
 */
#include "vkui/core/GifDecoder.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace VKUI {

namespace {

// Once any read runs past the end, ok_ stays false and reads return 0 or null, so a caller can
// read a whole structure and check Ok() once.
class Reader {
public:
    Reader(const unsigned char* d, std::size_t n) : d_(d), n_(n) {}
    bool Has(std::size_t k) const { return pos_ + k <= n_; }
    unsigned Byte() { return Has(1) ? d_[pos_++] : (ok_ = false, 0u); }
    // Little-endian: bytes 0x34 then 0x12 give 0x1234.
    unsigned Word() {
        unsigned lo = Byte();
        return lo | (Byte() << 8);
    }
    const unsigned char* Take(std::size_t k) {
        if (!Has(k)) {
            ok_ = false;
            return nullptr;
        }
        const unsigned char* p = d_ + pos_;
        pos_ += k;
        return p;
    }
    // The concatenated data of a run of sub-blocks (up to the zero-length terminator).
    std::vector<unsigned char> SubBlocks() {
        std::vector<unsigned char> out;
        for (;;) {
            unsigned len = Byte();
            if (!ok_ || len == 0)
                break;
            const unsigned char* p = Take(len);
            if (!p)
                break;
            out.insert(out.end(), p, p + len);
        }
        return out;
    }
    bool Ok() const { return ok_; }

private:
    const unsigned char* d_;
    std::size_t n_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// LZW decoding of one image's pixel indices; false when the stream is damaged.
bool Lzw(const std::vector<unsigned char>& in, int minCodeSize, std::size_t pixels,
         std::vector<unsigned char>& out) {
    // Code widths start at minCodeSize+1 and grow up to 12 bits, so the first width stays between
    // 3 and 12.
    if (minCodeSize < 2 || minCodeSize > 11)
        return false;
    // For minCodeSize 8, clear is 256 and end-of-information is 257, so the first new table entry
    // is 258.
    const int clear = 1 << minCodeSize, eoi = clear + 1;
    std::vector<std::uint16_t> prefix(4096);
    std::vector<unsigned char> suffix(4096), stack;
    stack.reserve(4096);
    int codeSize = minCodeSize + 1, next = eoi + 1, previous = -1;
    unsigned char first = 0;
    std::uint32_t bits = 0;
    int nbits = 0;
    out.clear();
    out.reserve(pixels);
    // Bits are taken least-significant first, and decoding stops once `pixels` indices have been
    // produced, so any trailing codes are ignored.
    for (std::size_t i = 0; i < in.size() && out.size() < pixels;) {
        while (nbits < codeSize && i < in.size()) {
            bits |= static_cast<std::uint32_t>(in[i++]) << nbits;
            nbits += 8;
        }
        if (nbits < codeSize)
            break;
        int code = static_cast<int>(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        nbits -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = eoi + 1;
            previous = -1;
            continue;
        }
        if (code == eoi)
            break;
        int c = code;
        stack.clear();
        // The first code after a clear must be a literal: it emits itself and defines no entry.
        if (previous < 0) {
            if (code >= clear)
                return false;
            out.push_back(static_cast<unsigned char>(code));
            first = static_cast<unsigned char>(code);
            previous = code;
            continue;
        }
        if (code > next)
            return false;
        // A code that is just about to be defined stands for the previous string plus that
        // string's own first byte, so that byte is stacked and decoding continues from previous.
        if (code == next) {
            stack.push_back(first);
            c = previous;
        }
        // prefix and suffix hold each entry as the earlier code plus one byte, so walking the
        // chain yields bytes last to first and the stack is emitted reversed.
        while (c >= clear) {
            stack.push_back(suffix[c]);
            c = prefix[c];
        }
        stack.push_back(static_cast<unsigned char>(c));
        first = static_cast<unsigned char>(c);
        for (auto it = stack.rbegin(); it != stack.rend() && out.size() < pixels; ++it)
            out.push_back(*it);
        // At 4096 entries the table freezes until a clear code. The width grows when next reaches
        // the current limit, for example at 512 for 9 bits.
        if (next < 4096) {
            prefix[next] = static_cast<std::uint16_t>(previous);
            suffix[next] = first;
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = code;
    }
    // Short streams happen in the wild: pad with index 0 rather than dropping the frame.
    out.resize(pixels, 0);
    return true;
}

// Copies row by row because Cairo rows may be padded out to `stride`. The flush before and the
// mark_dirty after bracket direct pixel access.
std::shared_ptr<Image> ToImage(const std::vector<std::uint32_t>& canvas, int w, int h) {
    std::shared_ptr<Image> img = Image::Create(w, h);
    cairo_surface_t* s = img->Surface();
    cairo_surface_flush(s);
    unsigned char* base = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + y * stride);
        for (int x = 0; x < w; ++x)
            row[x] = canvas[y * w + x];  // opaque or fully clear: already premultiplied
    }
    cairo_surface_mark_dirty(s);
    return img;
}

}  // namespace

std::vector<GifFrame> DecodeGif(const unsigned char* data, std::size_t size) {
    std::vector<GifFrame> frames;
    Reader r(data, size);
    const unsigned char* sig = r.Take(6);
    if (!sig || (std::memcmp(sig, "GIF87a", 6) != 0 && std::memcmp(sig, "GIF89a", 6) != 0))
        return frames;
    int w = static_cast<int>(r.Word()), h = static_cast<int>(r.Word());
    unsigned packed = r.Byte();
    r.Byte();  // background index: the canvas starts transparent, as browsers show it
    r.Byte();  // aspect ratio
    // The 8192 limit keeps the canvas at most 67,108,864 pixels.
    if (!r.Ok() || w <= 0 || h <= 0 || w > 8192 || h > 8192)
        return frames;
    std::vector<std::uint32_t> global;
    auto readTable = [&](unsigned bits, std::vector<std::uint32_t>& table) {
        // The low three bits give the size: bits 3 means 2^(3+1) = 16 entries of three bytes each.
        std::size_t n = std::size_t{1} << ((bits & 7) + 1);
        const unsigned char* p = r.Take(n * 3);
        if (!p)
            return false;
        table.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            table[i] = 0xFF000000u | (p[i * 3] << 16) | (p[i * 3 + 1] << 8) | p[i * 3 + 2];
        return true;
    };
    if ((packed & 0x80) && !readTable(packed, global))
        return frames;

    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(w) * h, 0), saved;
    int delay = 100, disposal = 0, transparent = -1;
    for (;;) {
        unsigned block = r.Byte();
        if (!r.Ok() || block == 0x3B)
            break;
        if (block == 0x21) {
            unsigned label = r.Byte();
            std::vector<unsigned char> ext = r.SubBlocks();
            // Only a graphic control extension with at least four data bytes changes the pending
            // state; other extensions are skipped whole.
            if (label == 0xF9 && ext.size() >= 4) {
                disposal = (ext[0] >> 2) & 7;
                transparent = (ext[0] & 1) ? ext[3] : -1;
                // The delay is in hundredths of a second: 5 becomes 50 ms, while 0 or 1 becomes
                // 100 ms.
                int cs = ext[1] | (ext[2] << 8);
                // Delays under 20 ms are shown at 100 ms by every viewer; do the same.
                delay = cs < 2 ? 100 : cs * 10;
            }
            continue;
        }
        if (block != 0x2C)
            break;  // unknown block: stop at what we have
        int fx = static_cast<int>(r.Word()), fy = static_cast<int>(r.Word());
        int fw = static_cast<int>(r.Word()), fh = static_cast<int>(r.Word());
        unsigned fpacked = r.Byte();
        std::vector<std::uint32_t> local;
        if ((fpacked & 0x80) && !readTable(fpacked, local))
            break;
        int minCode = static_cast<int>(r.Byte());
        std::vector<unsigned char> lzw = r.SubBlocks();
        // A zero-sized frame or truncated data ends decoding and keeps the frames already
        // produced.
        if (!r.Ok() || fw <= 0 || fh <= 0)
            break;
        std::vector<unsigned char> indices;
        if (!Lzw(lzw, minCode, static_cast<std::size_t>(fw) * fh, indices))
            break;
        // Without a local table the global one is used; if neither exists, every index is out of
        // range and the frame draws nothing.
        const std::vector<std::uint32_t>& table = local.empty() ? global : local;
        // Disposal 3 needs the canvas as it was before this frame, so it is copied before drawing.
        if (disposal == 3)
            saved = canvas;
        bool interlaced = fpacked & 0x40;
        // Interlaced rows come in four passes: every eighth row from 0, every eighth from 4, every
        // fourth from 2, then every second from 1. For fh 5, stored rows land on 0, 4, 2, 1, 3.
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        int pass = 0, row = 0;
        for (int y = 0; y < fh; ++y) {
            int dy = y;
            if (interlaced) {
                while (pass < 4 && kStart[pass] + row * kStep[pass] >= fh)
                    ++pass, row = 0;
                dy = pass < 4 ? kStart[pass] + row * kStep[pass] : y;
                ++row;
            }
            for (int x = 0; x < fw; ++x) {
                unsigned idx = indices[static_cast<std::size_t>(y) * fw + x];
                int cx = fx + x, cy = fy + dy;
                // Transparent pixels keep what the canvas already holds, and parts beyond the
                // logical screen are clipped.
                if (static_cast<int>(idx) == transparent || idx >= table.size() || cx >= w ||
                    cy >= h)
                    continue;
                canvas[static_cast<std::size_t>(cy) * w + cx] = table[idx];
            }
        }
        // The snapshot is taken before disposal, so each frame shows this image over the earlier
        // ones.
        frames.push_back({ToImage(canvas, w, h), delay});
        // Disposal 2 clears only this frame's rectangle to transparent; disposal 3 restores the
        // copy taken before drawing.
        if (disposal == 2) {
            for (int y = fy; y < std::min(h, fy + fh); ++y)
                for (int x = fx; x < std::min(w, fx + fw); ++x)
                    canvas[static_cast<std::size_t>(y) * w + x] = 0;
        } else if (disposal == 3 && !saved.empty()) {
            canvas = saved;
        }
        delay = 100, disposal = 0, transparent = -1;
    }
    return frames;
}

// Reads the whole file into memory; an unreadable path yields no frames.
std::vector<GifFrame> DecodeGifFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return DecodeGif(bytes.data(), bytes.size());
}

}  // namespace VKUI
