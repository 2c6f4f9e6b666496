/*
 * Draws a round level gauge with cairo: a filled disc, an uncovered part above the level bounded
 * by a randomly jittered spline, a 2-pixel rim and the percentage text. The level comes in through
 * SetElectricValue, and the timer counts ticks and asks for a repaint on every 17th one, so each
 * repaint picks new wave offsets from a fixed-seed generator.
 */
#include "vkui/controls/ElectricValue.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vkui/core/ControlFactory.h"
#include "vkui/core/MRender.h"

namespace VKUI {

namespace {
MControl* CreateElectricValue(const ControlArgs& a) {
    return new ElectricValue(a.parent, a.id, a.rect, a.p1, 1);
}
const ControlRegistrar kRegistrar(L"ElectricValue", &CreateElectricValue);

constexpr ARGB kLiquid = 0xA032E486;
constexpr ARGB kRim = 0xFF32E486;
constexpr ARGB kEmpty = 0xFFFFFFFF;
constexpr int kWaveOffsets[] = {0, -1, 1, 1, -1, -1, 1, 1, -1, -1};
constexpr unsigned kTicksPerWave = 17;

struct PointD {
    double x, y;
};

// Builds an elliptical path filling r, shrunk by inset on each axis, with at least half a pixel of
// radius. cairo keeps the path in device space, so restoring the matrix leaves the ellipse intact
// while a later stroke uses an unscaled line width.
void Ellipse(cairo_t* cr, const CRect& r, double inset) {
    cairo_save(cr);
    cairo_translate(cr, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    cairo_scale(cr, std::max(0.5, r.Width() / 2.0 - inset),
                std::max(0.5, r.Height() / 2.0 - inset));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// A closed cardinal spline through the points (tension 0.5), as Bezier segments.
void ClosedCurve(cairo_t* cr, const std::vector<PointD>& p) {
    // Each segment from b to c takes control points b + t(c - a) and c - t(d - b), with neighbours
    // wrapping around, so n points give n segments and the last closes back to p[0]; p must not be
    // empty.
    const double t = 0.5 / 3.0;
    std::size_t n = p.size();
    cairo_new_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 0; i < n; ++i) {
        const PointD& a = p[(i + n - 1) % n];
        const PointD& b = p[i];
        const PointD& c = p[(i + 1) % n];
        const PointD& d = p[(i + 2) % n];
        cairo_curve_to(cr, b.x + t * (c.x - a.x), b.y + t * (c.y - a.y), c.x - t * (d.x - b.x),
                       c.y - t * (d.y - b.y), c.x, c.y);
    }
    cairo_close_path(cr);
}
}  // namespace

ElectricValue::ElectricValue(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1), random_(0x5EED) {
    runTimer_ = 1;
    animate_ = 1;
}

void ElectricValue::InitControl(PaintManager* manager) {
    MControlFont::InitControl(manager);
    if (manager)
        AddMTimer();
}

void ElectricValue::SetElectricValue(int v) {
    v = std::clamp(v, 1, 100);
    // exchange returns the old level, so setting the same value twice repaints only once.
    if (level_.exchange(v) == v)
        return;
    UpdateControl(1, 0);
}

CString ElectricValue::GetValueText() const {
    return std::to_wstring(level_.load()) + L"%";
}

int ElectricValue::GetLevelLine() const {
    int h = rect_.Height();
    // Example: height 60 at level 40 gives 60 - 24 = 36; integer division rounds the filled height
    // down.
    return h - h * level_.load() / 100;
}

int ElectricValue::OnControlTimer() {
    if (++ticks_ % kTicksPerWave != 0)
        return 0;
    UpdateControl(1, 0);
    return 1;
}

void ElectricValue::Inspect(InspectState& out) const {
    out.text = GetValueText();
}

void ElectricValue::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void ElectricValue::RenderControl(HDC& hdc, CRect rect) {
    cairo_t* cr = hdc->Cairo();
    int level = level_.load();
    DCSave save(hdc);
    Ellipse(cr, rect, 0);
    MRender::SetSource(hdc, kLiquid);
    cairo_fill(cr);
    // At 95 or more the uncovered part is not drawn and the disc shows full.
    if (level < 95) {
        double w = rect.Width(), line = rect.top + GetLevelLine();
        // The outline runs both top corners, the right end of the level line, nine wave points
        // right to left at tenths of the width moved by -1, 0 or +1 pixel, then the left end:
        // thirteen points.
        std::vector<PointD> pts = {{static_cast<double>(rect.left), static_cast<double>(rect.top)},
                                   {rect.left + w, static_cast<double>(rect.top)},
                                   {rect.left + w, line}};
        std::uniform_int_distribution<int> pick(0, 9);
        for (int k = 9; k >= 1; --k)
            pts.push_back({rect.left + w * k / 10, line + kWaveOffsets[pick(random_)]});
        pts.push_back({static_cast<double>(rect.left), line});
        cairo_save(cr);
        // The empty part stays inside the disc, whatever lies around the gauge.
        Ellipse(cr, rect, 0);
        cairo_clip(cr);
        ClosedCurve(cr, pts);
        MRender::SetSource(hdc, kEmpty);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Ellipse(cr, rect, 1);
    MRender::SetSource(hdc, kRim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // level_ is 0 until first set, and then no text is drawn.
    if (level >= 1)
        MRender::DrawTextW(hdc, rect, GetValueText(), textColour_, GetFontSpec(),
                           DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace VKUI
