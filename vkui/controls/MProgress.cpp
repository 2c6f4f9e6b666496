/*
 * Registers "MProgress" and implements a progress bar that paints through the control cache. A
 * value kept inside min_..max_ decides FilledWidth. RenderControl draws the track over the whole
 * rect, then draws the fill the same way but clipped to the filled width, then the percentage if
 * asked. The fill image comes from the manager, so a path given before InitControl is kept and
 * loaded there.
 */
#include "vkui/controls/MProgress.h"
#include "vkui/controls/ControlDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <string>

#include "vkui/core/ControlFactory.h"
#include "vkui/core/Manager.h"
#include "vkui/core/PaintManager.h"

namespace VKUI {

namespace {
const ControlRegistrar kRegister(L"MProgress", [](const ControlArgs& a) -> MControl* {
    return new MProgress(a.parent, a.id, a.rect, a.p1, a.p2);
});
}  // namespace

MProgress::MProgress(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled, 1), barColour_(kAccentColor) {
    frames_ = 1;
    hAlign_ = 1;
}

MProgress::~MProgress() = default;

void MProgress::InitControl(PaintManager* manager) {
    MControlFont::InitControl(manager);
    // SetBarImage keeps barPath_ even when it fails for want of a manager; this loads it once the
    // manager exists.
    if (!barPath_.empty() && !bar_)
        SetBarImage(barPath_.c_str());
}

void MProgress::SetRangeValue(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    // Example: value 150 becomes 100 after SetRangeValue(0, 100).
    value_ = std::clamp(value_, min_, max_);
    UpdateControl(1, 0);
}

int MProgress::SetProgress(int value) {
    value = std::clamp(value, min_, max_);
    // Repaints only when the clamped value differs from the stored one.
    if (value != value_) {
        value_ = value;
        UpdateControl(1, 0);
    }
    return value_;
}

bool MProgress::SetBarImage(const wchar_t* path) {
    barPath_ = path ? path : L"";
    // The old fill image is dropped first, so an empty path or a failed load leaves only the
    // fallback colour.
    bar_.reset();
    if (!manager_ || barPath_.empty())
        return false;
    ImgResInfo* info = manager_->AddImgResInfo(barPath_.c_str(), 1);
    if (!info)
        return false;
    bar_ = info->image;
    UpdateControl(1, 0);
    return true;
}

void MProgress::SetShowText(int on) {
    showText_ = on ? 1 : 0;
    UpdateControl(1, 0);
}

void MProgress::SetBarColor(ARGB colour) {
    barColour_ = colour;
    UpdateControl(1, 0);
}

int MProgress::FilledWidth() const {
    int range = max_ - min_;
    if (range <= 0)
        return 0;
    // Example: min 0, max 100, value 25 and width 200 give 50. The 64-bit product keeps wide
    // ranges from overflowing; a zero range gives 0.
    return static_cast<int>(static_cast<long long>(value_ - min_) * rect_.Width() / range);
}

void MProgress::Inspect(InspectState& out) const {
    out.text = std::to_wstring(value_);
    out.selected = value_;
}

void MProgress::DrawControl(HDC& hdc, CRect clip) {
    DrawThroughCache(hdc, clip);
}

void MProgress::DrawTrack(HDC& hdc, const CRect& rect, const Image* image, int w, int h,
                          ARGB fallback, const CRect& clip) const {
    DCSave save(hdc);
    cairo_rectangle(hdc->Cairo(), clip.left, clip.top, clip.Width(), clip.Height());
    cairo_clip(hdc->Cairo());
    if (image && w > 0 && h > 0) {
        // Caps are at most half the height and a third of the width, so the rounded ends keep
        // their shape while the middle stretches.
        int cap = std::min(h / 2, w / 3);
        MRender::DrawImageFrameMID(hdc, image, rect, 0, 0, w, h, cap, 0, cap, 0);
        return;
    }
    MRender::DrawRoundRectange(hdc, rect.left, rect.top, rect.Width(), rect.Height(),
                               rect.Height() / 2, fallback, 1, true);
}

void MProgress::RenderControl(HDC& hdc, CRect rect) {
    DrawTrack(hdc, rect, image_.get(), imageWidth_, imageHeight_, 0xFEDCDCDC, rect);
    // The fill is drawn over the full rect but clipped to this part, so its right end shows only
    // as the value nears the maximum.
    CRect filled(rect.left, rect.top, rect.left + FilledWidth(), rect.bottom);
    if (!filled.IsRectEmpty())
        DrawTrack(hdc, rect, bar_.get(), bar_ ? bar_->Width() : 0, bar_ ? bar_->Height() : 0,
                  enabled_ ? barColour_ : 0xFEB4B4B4, filled);
    if (showText_) {
        int range = max_ - min_;
        // Example: range 0..200 with value 50 shows 25%.
        int percent = range > 0 ? static_cast<int>((value_ - min_) * 100LL / range) : 0;
        MRender::DrawTextW(hdc, rect, std::to_wstring(percent) + L"%", textColour_, GetFontSpec(),
                           DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

}  // namespace VKUI
