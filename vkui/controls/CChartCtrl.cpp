/*
 * Draws a chart of line, bar or pie series, where each setter stores its data and calls
 * UpdateControl(1, 0) to repaint. RenderControl paints the background and the legend, then either
 * the first pie series alone or the grid, the value labels, the x labels, the bars and then the
 * lines. GetValueRange gives the value axis, either the fixed range or the data's extremes rounded
 * outward with NiceCeil. PointOf turns a series and position into client coordinates through
 * GetPlotRect and PositionCount, so bars and lines share one mapping. Painting goes through
 * DrawThroughCache.
 */
#include "vkui/controls/CChartCtrl.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vkui/core/MRender.h"

namespace VKUI {

namespace {
// Pixel margins around the plot: room for value labels on the left and x labels below;
// kLegendHeight is added below only when a legend is drawn.
constexpr int kAxisLeft = 44;
constexpr int kAxisBottom = 22;
constexpr int kTop = 10;
constexpr int kRight = 10;
constexpr int kLegendHeight = 20;
// Number of grid intervals, so kGridLines + 1 horizontal lines are drawn, from lo up to hi.
constexpr int kGridLines = 5;

// 1, 2 or 5 times a power of ten, at least v.
double NiceCeil(double v) {
    // Non-positive input gives 1, so an auto range over all-zero or all-negative data still has a
    // top of 1 and hi - lo stays above 0.
    if (v <= 0)
        return 1;
    // Example: v = 37 gives p = 10; 1*10 and 2*10 fall short, 5*10 = 50 is returned. v = 0.3 gives
    // p = 0.1 and returns 0.5.
    double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= v)
            return m * p;
    return 10 * p;
}

CString FormatValue(double v) {
    wchar_t buf[32];
    // Values within 1e-9 of a whole number print with no decimals; others use two significant
    // digits, e.g. 2.5 prints as "2.5".
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::swprintf(buf, 32, L"%.0f", v);
    else
        std::swprintf(buf, 32, L"%.2g", v);
    return buf;
}
}  // namespace

CChartCtrl::CChartCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1) {
    fontSize_ = 11;
}

CChartCtrl::~CChartCtrl() = default;

int CChartCtrl::AddSeries(const wchar_t* name, SeriesType type, ARGB colour) {
    // A null name is stored as an empty string; the new series is last, so its index is count - 1.
    series_.push_back({name ? name : L"", type, colour, {}});
    UpdateControl(1, 0);
    return GetSeriesCount() - 1;
}

bool CChartCtrl::SetSeriesData(int series, const std::vector<double>& values) {
    if (series < 0 || series >= GetSeriesCount())
        return false;
    series_[series].values.clear();
    for (double v : values)
        series_[series].values.push_back(std::isfinite(v) ? v : 0);
    UpdateControl(1, 0);
    return true;
}

bool CChartCtrl::AddPoint(int series, double value) {
    if (series < 0 || series >= GetSeriesCount())
        return false;
    series_[series].values.push_back(std::isfinite(value) ? value : 0);
    UpdateControl(1, 0);
    return true;
}

void CChartCtrl::ClearSeries() {
    series_.clear();
    UpdateControl(1, 0);
}

void CChartCtrl::SetXLabels(const std::vector<CString>& labels) {
    labels_ = labels;
    UpdateControl(1, 0);
}

void CChartCtrl::SetValueRange(double min, double max) {
    // Written as a negated comparison so that equal, reversed or NaN bounds are all ignored, which
    // keeps hi - lo positive for PointOf.
    if (!(max > min))
        return;
    fixedRange_ = true;
    min_ = min;
    max_ = max;
    UpdateControl(1, 0);
}

void CChartCtrl::SetAutoRange() {
    fixedRange_ = false;
    UpdateControl(1, 0);
}

void CChartCtrl::ShowLegend(int on) {
    legend_ = on ? 1 : 0;
    UpdateControl(1, 0);
}

std::pair<double, double> CChartCtrl::GetValueRange() const {
    if (fixedRange_)
        return {min_, max_};
    // The auto range starts at 0, so the axis always includes zero; pie values are left out.
    // Example: values {-3, 37} give bottom -NiceCeil(3) = -5 and top 50.
    double lo = 0, hi = 0;
    for (const Series& s : series_)
        if (s.type != Pie)
            for (double v : s.values)
                lo = std::min(lo, v), hi = std::max(hi, v);
    double top = NiceCeil(hi);
    double bottom = lo < 0 ? -NiceCeil(-lo) : 0;
    return {bottom, top};
}

int CChartCtrl::PositionCount() const {
    // The position count is the larger of the label count and the longest line or bar series; pie
    // values add no positions.
    std::size_t n = labels_.size();
    for (const Series& s : series_)
        if (s.type != Pie)
            n = std::max(n, s.values.size());
    return static_cast<int>(n);
}

CRect CChartCtrl::GetPlotRect() const {
    // The legend strip is reserved under the same condition RenderControl uses to draw it: legend
    // on and at least one series.
    int bottomSpace = kAxisBottom + (legend_ && !series_.empty() ? kLegendHeight : 0);
    return {rect_.left + kAxisLeft, rect_.top + kTop, rect_.right - kRight,
            rect_.bottom - bottomSpace};
}

CPoint CChartCtrl::PointOf(int series, int index) const {
    CRect plot = GetPlotRect();
    auto [lo, hi] = GetValueRange();
    // At least one slot, so an empty chart does not divide by zero.
    int n = std::max(1, PositionCount());
    // An out-of-range series or index maps the value 0; RenderControl relies on this, using
    // PointOf(-1, 0) to find the zero line.
    double v = series >= 0 && series < GetSeriesCount() && index >= 0 &&
                       index < static_cast<int>(series_[series].values.size())
                   ? series_[series].values[index]
                   : 0;
    double slot = static_cast<double>(plot.Width()) / n;
    // x is the centre of slot index. Example: plot width 300 with 3 positions gives slot 100, so
    // index 1 lands at left + 150.
    int x = plot.left + static_cast<int>(slot * index + slot / 2);
    // Values outside the range are clamped to its edges. Example: lo -5, hi 50, v 37 gives t =
    // 42/55 ≈ 0.76, and a 200 px plot puts y 153 px above the bottom.
    double t = (std::clamp(v, lo, hi) - lo) / (hi - lo);
    int y = plot.bottom - static_cast<int>(std::lround(t * plot.Height()));
    return {x, y};
}

void CChartCtrl::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void CChartCtrl::DrawPie(HDC& hdc, const CRect& area, const Series& s) const {
    double total = 0;
    // Only positive values take part; if none is positive, nothing is drawn.
    for (double v : s.values)
        total += std::max(0.0, v);
    if (total <= 0)
        return;
    // Radius is half the shorter side less 2 px. Starting at -π/2 puts the first slice at the top,
    // and slices run clockwise because y grows downward.
    double r = std::min(area.Width(), area.Height()) / 2.0 - 2;
    double cx = area.left + area.Width() / 2.0, cy = area.top + area.Height() / 2.0;
    double angle = -M_PI / 2;
    DCSave save(hdc);
    cairo_t* cr = hdc->Cairo();
    for (std::size_t i = 0; i < s.values.size(); ++i) {
        double sweep = std::max(0.0, s.values[i]) / total * 2 * M_PI;
        if (sweep <= 0)
            continue;
        // Slices of one series in shades of its colour.
        double shade =
            1.0 - 0.5 * static_cast<double>(i) / std::max<std::size_t>(1, s.values.size());
        ARGB c = s.colour;
        // Scales one 8-bit channel at the given shift; alpha is kept as is in the call below.
        auto ch = [&](int shift) {
            return static_cast<unsigned>(((c >> shift) & 0xFF) * shade) << shift;
        };
        MRender::SetSource(hdc, (c & 0xFF000000u) | ch(16) | ch(8) | ch(0));
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, angle, angle + sweep);
        cairo_close_path(cr);
        // The path is preserved so the same slice outline is then stroked in white, separating
        // neighbouring slices.
        cairo_fill_preserve(cr);
        MRender::SetSource(hdc, 0xFEFFFFFF);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        angle += sweep;
    }
}

void CChartCtrl::DrawLegend(HDC& hdc, const CRect& rect) const {
    // Entries start level with the plot's left edge, inside the strip reserved at the bottom.
    int x = rect.left + kAxisLeft;
    int y = rect.bottom - kLegendHeight + 4;
    for (const Series& s : series_) {
        MRender::DrawRoundRectange(hdc, x, y + 2, 10, 10, 2, s.colour, 1, true);
        int w = MRender::GetTextBounds(GetFontSpec(), s.name).cx;
        MRender::DrawTextW(hdc, CRect(x + 14, y, x + 14 + w + 2, y + 14), s.name, textColour_,
                           GetFontSpec(), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        // The next entry starts after the 10 px box, a 4 px gap, the text and 16 px of spacing.
        x += 14 + w + 16;
    }
}

void CChartCtrl::RenderControl(HDC& hdc, CRect rect) {
    MRender::DrawColor(hdc, rect, 0xFEFFFFFF);
    // Only the first pie series counts; when one exists, only it and the legend are drawn.
    const Series* pie = nullptr;
    for (const Series& s : series_)
        if (s.type == Pie) {
            pie = &s;
            break;
        }
    // The legend is drawn before the pie's early return so it shows in both modes.
    if (legend_ && !series_.empty())
        DrawLegend(hdc, rect);
    CRect plot = GetPlotRect();
    if (pie) {
        DrawPie(hdc, plot, *pie);
        return;
    }
    auto [lo, hi] = GetValueRange();
    // Grid and value labels.
    for (int i = 0; i <= kGridLines; ++i) {
        // Example: lo 0, hi 50 gives v = 10 at i = 1, drawn one fifth of the plot height above the
        // bottom.
        double v = lo + (hi - lo) * i / kGridLines;
        int y = plot.bottom - plot.Height() * i / kGridLines;
        MRender::DrawColor(hdc, CRect(plot.left, y, plot.right, y + 1),
                           i == 0 || (lo < 0 && std::fabs(v) < 1e-12) ? 0xFE808080 : 0xFEE6E6E6);
        MRender::DrawTextW(hdc, CRect(rect.left, y - 8, plot.left - 4, y + 8), FormatValue(v),
                           textColour_, GetFontSpec(), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    MRender::DrawColor(hdc, CRect(plot.left, plot.top, plot.left + 1, plot.bottom), 0xFE808080);
    int n = std::max(1, PositionCount());
    double slot = static_cast<double>(plot.Width()) / n;
    // Label i fills slot i from its left edge; the label count never exceeds the position count n,
    // so every label has a slot.
    for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
        int x = plot.left + static_cast<int>(slot * i);
        MRender::DrawTextW(
            hdc, CRect(x, plot.bottom + 2, x + static_cast<int>(slot), plot.bottom + kAxisBottom),
            labels_[i], textColour_, GetFontSpec(),
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    // Bars side by side within each slot, then lines over them.
    int bars = 0;
    // Bar series share 70% of each slot, leaving 15% on either side.
    for (const Series& s : series_)
        bars += s.type == Bar;
    int barIndex = 0;
    // The y of value 0 clamped into the range; bars grow from here, so with a fixed range above
    // zero they start at the plot's bottom.
    int zeroY = PointOf(-1, 0).y;
    for (int si = 0; si < GetSeriesCount(); ++si) {
        const Series& s = series_[si];
        if (s.type != Bar)
            continue;
        double width = slot * 0.7 / std::max(1, bars);
        for (int i = 0; i < static_cast<int>(s.values.size()); ++i) {
            CPoint p = PointOf(si, i);
            // Example: slot 100 with 2 bar series gives width 35, so the second series' bar at
            // position 0 starts at plot.left + 50.
            int left = plot.left + static_cast<int>(slot * i + slot * 0.15 + width * barIndex);
            // Each bar is at least 1 px wide and leaves a 1 px gap before the next series' bar.
            CRect bar(left, std::min(p.y, zeroY), left + std::max(1, static_cast<int>(width) - 1),
                      std::max(p.y, zeroY));
            MRender::DrawColor(hdc, bar, s.colour);
        }
        ++barIndex;
    }
    // Lines are drawn after all bars, so they lie on top of them.
    DCSave save(hdc);
    cairo_t* cr = hdc->Cairo();
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int si = 0; si < GetSeriesCount(); ++si) {
        const Series& s = series_[si];
        if (s.type != Line || s.values.empty())
            continue;
        for (int i = 0; i < static_cast<int>(s.values.size()); ++i) {
            CPoint p = PointOf(si, i);
            // Each line series becomes one path, which cairo_stroke consumes, so the next series
            // starts a fresh path.
            if (i == 0)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
        }
        MRender::SetSource(hdc, s.colour);
        cairo_stroke(cr);
    }
}

}  // namespace VKUI
