// A progress bar: a value in a range (SetRangeValue, default 0..100) shown as the filled
// part of a track. Pictures: the track (SetImage, a nine-grid with rounded ends kept) and the
// fill (SetBarImage, drawn the same way, cut at the filled width); without them a grey track
// and a fill in the selection colour. SetShowText(1) writes the percentage in the middle.
// No input, no notifications.
#pragma once

#include "vkui/core/MControlFont.h"

namespace VKUI {

class MProgress : public MControlFont {
public:
    MProgress(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MProgress() override;

    const wchar_t* GetClassNameW() const override { return L"MProgress"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    void Inspect(InspectState& out) const override;

    // A maximum below the minimum is raised to it; the value is clamped into the new range.
    void SetRangeValue(int min, int max);
    int GetMinValue() const { return min_; }
    int GetMaxValue() const { return max_; }
    // Clamped into the range; returns the stored value.
    int SetProgress(int value);
    int GetProgress() const { return value_; }
    bool SetBarImage(const wchar_t* path);
    void SetShowText(int on);
    void SetBarColor(ARGB colour);
    // The filled width in pixels for the current value.
    int FilledWidth() const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;
    void DrawTrack(HDC& hdc, const CRect& rect, const Image* image, int w, int h, ARGB fallback,
                   const CRect& clip) const;

    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    int showText_ = 0;
    ARGB barColour_;
    CString barPath_;
    std::shared_ptr<Image> bar_;
};

}  // namespace VKUI
