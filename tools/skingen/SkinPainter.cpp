/*
 * Writes each manifest picture into the skin folder by looking up the painter for its style and
 * drawing onto a canvas of the entry's size. PNG entries are drawn twice, once at 1x and once into
 * an @2x twin. GIF entries go through the animated-GIF writer with spinner frames. ICO entries
 * pack one PNG per listed size into a single icon file. A desktop icon theme is written from the
 * same painter, as fixed-size PNGs plus a scalable SVG, and parent folders are created as needed.
 */
#include "SkinPainter.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "Brand.h"
#include "GifWriter.h"
#include "Painters.h"

namespace skingen {

const PainterTable& AllPainters() {
    // The table is built on the first call and shared afterwards; the lambda fills it from the
    // four painter groups.
    static const PainterTable table = [] {
        PainterTable t;
        AddControlPainters(t);
        AddIconPainters(t);
        AddKeyboardPainters(t);
        AddBrandPainters(t);
        return t;
    }();
    return table;
}

bool MakeDirs(const std::string& path) {
    // Each prefix that ends at a '/' is created in turn, and then the whole path: "out/a/b" makes
    // out, out/a and out/a/b. Starting at 1 skips the empty prefix of an absolute path, and
    // folders that already exist are accepted.
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

PaintResult RenderEntry(const SkinEntry& e, double scale, Canvas& canvas, std::string* error) {
    auto it = AllPainters().find(e.style);
    if (it == AllPainters().end())
        return PaintResult::UnknownStyle;
    PaintContext ctx{e, canvas.Cr(), scale, error};
    // A painter that returns false leaves its reason in *error. The canvas is sized by the caller,
    // not here.
    return it->second(ctx) ? PaintResult::Written : PaintResult::BadArguments;
}

namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // Collects cairo's PNG output in the std::string passed as the closure.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<int> ParseSizes(const std::string& text) {
    std::vector<int> out;
    std::stringstream s(text);
    for (std::string one; std::getline(s, one, ',');) {
        int v = std::atoi(one.c_str());
        // Sizes outside 1..256 and unreadable parts are dropped without any report: "16,0,32,300"
        // gives {16, 32}.
        if (v > 0 && v <= 256)
            out.push_back(v);
    }
    return out;
}

// An icon file of PNG-compressed images, one per size: 6-byte header, a 16-byte directory
// entry per image, then the images.
PaintResult WriteIco(const SkinEntry& e, const std::string& path, std::string* error) {
    // Without a sizes argument, the icon holds one image as wide as the entry.
    std::vector<int> sizes = ParseSizes(e.Arg("sizes", std::to_string(e.width)));
    std::vector<std::string> pngs;
    for (int s : sizes) {
        SkinEntry one = e;
        one.width = one.height = s;
        Canvas canvas(s, s, 1);
        PaintResult r = RenderEntry(one, 1, canvas, error);
        if (r != PaintResult::Written)
            return r;
        std::string png;
        cairo_surface_flush(canvas.Surface());
        if (cairo_surface_write_to_png_stream(canvas.Surface(), AppendBytes, &png) !=
            CAIRO_STATUS_SUCCESS)
            return PaintResult::WriteFailed;
        pngs.push_back(std::move(png));
    }
    auto le16 = [](std::string& s, unsigned v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    auto le32 = [&](std::string& s, unsigned v) { le16(s, v & 0xFFFF), le16(s, v >> 16); };
    std::string out;
    le16(out, 0);  // reserved
    le16(out, 1);  // type: icon
    le16(out, static_cast<unsigned>(sizes.size()));
    // The images follow the header and directory: with three sizes the first starts at 6 + 16 x 3
    // = 54, and each later one starts right after the previous image's bytes.
    unsigned offset = 6 + 16 * static_cast<unsigned>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The width and height bytes store 256 as 0.
        out += static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);
        out += static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);
        out += '\0';  // no palette
        out += '\0';
        le16(out, 1);   // colour planes
        le16(out, 32);  // bits per pixel
        le32(out, static_cast<unsigned>(pngs[i].size()));
        le32(out, offset);
        offset += static_cast<unsigned>(pngs[i].size());
    }
    for (const std::string& png : pngs)
        out += png;
    std::ofstream f(path, std::ios::binary);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    return f ? PaintResult::Written : PaintResult::WriteFailed;
}

PaintResult WriteGif(const SkinEntry& e, const std::string& path, double scale,
                     std::string* error) {
    if (e.style != "spinner") {
        if (error)
            *error = "animated pictures are drawn by the spinner style";
        return PaintResult::BadArguments;
    }
    int steps = e.IntArg("steps", 12);
    int delay = e.IntArg("delay", 8);
    return WriteAnimatedGif(path, e.width, e.height, scale, steps, delay,
                            [&](cairo_t* cr, int step) {
                                // Each frame gets progress step / steps, running from 0 up to just
                                // below 1, and a spinner as large as the shorter side.
                                DrawSpinnerFrame(cr, std::min(e.width, e.height),
                                                 static_cast<double>(step) / steps);
                            })
               ? PaintResult::Written
               : PaintResult::WriteFailed;
}

}  // namespace

PaintResult WriteEntry(const SkinEntry& e, const std::string& skinDir, std::string* error) {
    const std::string path = skinDir + "/" + e.name;
    if (!MakeDirs(path.substr(0, path.rfind('/'))))
        return PaintResult::WriteFailed;
    const std::string ext = e.Extension();
    if (ext == "ico")
        return WriteIco(e, path, error);
    // TwinName is empty for ico, so the twin path is built only after the icon case has returned.
    const std::string twin = skinDir + "/" + e.TwinName();
    if (ext == "gif") {
        PaintResult r = WriteGif(e, path, 1, error);
        // The 2x twin is written only after the 1x file succeeds.
        return r == PaintResult::Written ? WriteGif(e, twin, 2, error) : r;
    }
    // If the 2x pass fails, the function returns with the 1x file already written.
    for (double scale : {1.0, 2.0}) {
        Canvas canvas(e.width, e.height, scale);
        PaintResult r = RenderEntry(e, scale, canvas, error);
        if (r != PaintResult::Written)
            return r;
        if (!canvas.WritePng(scale == 1 ? path : twin))
            return PaintResult::WriteFailed;
    }
    return PaintResult::Written;
}

bool WriteIconTheme(const SkinEntry& appIcon, const std::string& dir, const std::string& name,
                    std::string* error) {
    for (int s : {16, 22, 24, 32, 48, 64, 128, 256}) {
        std::string folder =
            dir + "/hicolor/" + std::to_string(s) + "x" + std::to_string(s) + "/apps";
        if (!MakeDirs(folder))
            return false;
        SkinEntry one = appIcon;
        one.width = one.height = s;
        Canvas canvas(s, s, 1);
        if (RenderEntry(one, 1, canvas, error) != PaintResult::Written ||
            !canvas.WritePng(folder + "/" + name + ".png"))
            return false;
    }
    std::string folder = dir + "/hicolor/scalable/apps";
    if (!MakeDirs(folder))
        return false;
    SkinEntry one = appIcon;
    one.width = one.height = 256;
    cairo_surface_t* svg =
        cairo_svg_surface_create((folder + "/" + name + ".svg").c_str(), 256, 256);
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(svg);
    auto it = AllPainters().find(one.style);
    bool ok = it != AllPainters().end() && it->second(PaintContext{one, cr, 1, error});
    cairo_destroy(cr);
    // The context is destroyed before the surface is finished, and the status is read only after
    // finishing, once the file has been written.
    cairo_surface_finish(svg);
    ok = ok && cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(svg);
    return ok;
}

}  // namespace skingen
