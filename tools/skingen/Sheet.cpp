/*
 * Lays out every manifest picture in rows on a fixed-width page and draws that page twice, at 1x
 * and at 2x. Each picture is rendered by its painter onto its own canvas and placed over a
 * checkerboard, under a one-line label. A picture that cannot be drawn is reported and left out,
 * but the sheet is still written and the call returns false.
 */
#include "Sheet.h"

#include <cairo.h>

#include <cstdio>

#include "Draw.h"
#include "SkinPainter.h"

namespace skingen {

namespace {

struct Cell {
    const SkinEntry* entry;
    double x, y;
};

constexpr double kSheetWidth = 1480;
constexpr double kPad = 16;
constexpr double kLabel = 30;

void Checkerboard(cairo_t* cr, const Box& b) {
    cairo_save(cr);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_clip(cr);
    // Mid-grey squares, so that white pictograms show as well as dark ones.
    cairo_set_source_rgb(cr, 0.78, 0.8, 0.83);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.7, 0.73, 0.76);
    // Each row is 6 pixels tall, and every other row starts one 6-pixel square to the right, which
    // gives the checker pattern.
    for (double y = b.y; y < b.Bottom(); y += 6)
        for (double x = b.x + (static_cast<int>((y - b.y) / 6) % 2) * 6; x < b.Right(); x += 12)
            cairo_rectangle(cr, x, y, 6, 6);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool DrawSheet(const std::vector<Cell>& cells, double height, double scale,
               const std::string& path) {
    Canvas sheet(static_cast<int>(kSheetWidth), static_cast<int>(height), scale);
    cairo_t* cr = sheet.Cr();
    cairo_set_source_rgb(cr, 0.95, 0.96, 0.97);
    cairo_paint(cr);
    bool ok = true;
    for (const Cell& c : cells) {
        const SkinEntry& e = *c.entry;
        char label[200];
        std::snprintf(label, sizeof label, "%s  %d\u00d7%d  %d frame%s  %s", e.name.c_str(),
                      e.width, e.height, e.frames, e.frames == 1 ? "" : "s", e.style.c_str());
        TextStyle t{11, 400, Colour::Rgb(0x3B424B)};
        t.align = TextStyle::Left;
        DrawText(cr, label, {c.x, c.y, kSheetWidth, 18}, t);
        // The picture starts 22 pixels below the top of its 18-pixel label line, so the two do not
        // overlap.
        Box pic{c.x, c.y + kLabel - 8, static_cast<double>(e.width), static_cast<double>(e.height)};
        Checkerboard(cr, pic);
        SkinEntry drawn = e;
        if (e.Extension() == "ico")
            drawn.width = drawn.height = std::min(e.width, e.height);
        Canvas one(drawn.width, drawn.height, scale);
        std::string error;
        if (RenderEntry(drawn, scale, one, &error) != PaintResult::Written) {
            std::fprintf(stderr, "skingen: %s: %s\n", e.name.c_str(), error.c_str());
            ok = false;
            continue;
        }
        cairo_surface_flush(one.Surface());
        cairo_save(cr);
        cairo_translate(cr, pic.x, pic.y);
        // The canvas holds scale device pixels per logical pixel, so shrinking by 1 / scale places
        // the picture at its logical size.
        cairo_scale(cr, 1 / scale, 1 / scale);
        cairo_set_source_surface(cr, one.Surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Frame boundaries of strips.
        for (int i = 1; i < e.frames; ++i) {
            double x = pic.x + i * e.FrameWidth();
            cairo_rectangle(cr, x - 0.5, pic.Bottom() + 1, 1, 5);
        }
        cairo_set_source_rgb(cr, 0.85, 0.2, 0.3);
        // One fill paints every boundary mark of this picture, as red ticks just below it.
        cairo_fill(cr);
    }
    return sheet.WritePng(path) && ok;
}

}  // namespace

bool WriteContactSheets(const Manifest& m, const std::string& path) {
    std::vector<Cell> cells;
    double x = kPad, y = kPad, rowHeight = 0;
    for (const SkinEntry& e : m.entries) {
        double w = std::max(static_cast<double>(e.width), 300.0);
        double h = e.height + kLabel + 4;
        // Each cell is at least 300 wide. A cell that would pass the right margin starts a new
        // row, unless it is already the first in its row. For pictures up to 300 wide, x runs 16,
        // 332, 648, 964, and then 1280 + 300 passes 1464, so four cells fit in a row.
        if (x + w > kSheetWidth - kPad && x > kPad) {
            x = kPad;
            y += rowHeight + kPad;
            rowHeight = 0;
        }
        cells.push_back({&e, x, y});
        x += w + kPad;
        rowHeight = std::max(rowHeight, h);
    }
    double height = y + rowHeight + kPad;
    std::string twin = path;
    auto dot = twin.rfind('.');
    twin = dot == std::string::npos ? twin + "@2x" : twin.substr(0, dot) + "@2x" + twin.substr(dot);
    bool ok = DrawSheet(cells, height, 1, path);
    ok = DrawSheet(cells, height, 2, twin) && ok;
    if (ok)
        std::printf("skingen: contact sheets %s and %s\n", path.c_str(), twin.c_str());
    return ok;
}

}  // namespace skingen
