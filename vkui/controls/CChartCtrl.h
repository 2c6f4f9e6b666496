// A chart: axes with a value scale, a legend, and series drawn as lines, bars or a pie.
// Series hold their values in order (x is the index); SetXLabels names the positions. The
// value axis runs from 0 (or the smallest negative value) to a rounded-up maximum with
// five grid lines, unless SetValueRange fixes it. A pie shows the first pie series, one
// slice per value (negative values count as 0). Not made by the factory; no input.
#pragma once

#include <vector>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class CChartCtrl : public MControlFont {
public:
    enum SeriesType { Line = 0, Bar = 1, Pie = 2 };

    CChartCtrl(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~CChartCtrl() override;
    const wchar_t* GetClassNameW() const override { return L"CChartCtrl"; }
    void DrawControl(HDC& hdc, CRect clip) override;

    // Returns the series' index.
    int AddSeries(const wchar_t* name, SeriesType type, ARGB colour);
    bool SetSeriesData(int series, const std::vector<double>& values);
    bool AddPoint(int series, double value);
    void ClearSeries();
    int GetSeriesCount() const { return static_cast<int>(series_.size()); }
    void SetXLabels(const std::vector<CString>& labels);
    void SetValueRange(double min, double max);
    void SetAutoRange();
    void ShowLegend(int on);
    // The value axis in use: {min, max}.
    std::pair<double, double> GetValueRange() const;
    // The plot area (inside the axes), client coordinates.
    CRect GetPlotRect() const;
    // Where a value of a line or bar series lands (client coordinates).
    CPoint PointOf(int series, int index) const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    struct Series {
        CString name;
        SeriesType type;
        ARGB colour;
        std::vector<double> values;
    };
    int PositionCount() const;
    void DrawPie(HDC& hdc, const CRect& area, const Series& s) const;
    void DrawLegend(HDC& hdc, const CRect& rect) const;
    std::vector<Series> series_;
    std::vector<CString> labels_;
    bool fixedRange_ = false;
    double min_ = 0, max_ = 1;
    int legend_ = 1;
};

}  // namespace VKUI
