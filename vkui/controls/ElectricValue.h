// ElectricValue: the battery gauge, a green disc filled up to the battery level with a moving
// wave on the liquid's surface and the level as "N%" in the middle.
//
// The level is kept within 1..100. The animation timer ticks the control (possibly on the
// timer's own thread); every 17th tick repaints, which draws the wave with new random offsets
// of at most one pixel. The white part above the liquid is clipped to the disc. The level and
// the tick counter are atomics, so a tick never needs a lock.
#pragma once

#include <atomic>
#include <random>

#include "vkui/core/MControlFont.h"

namespace VKUI {

class ElectricValue : public MControlFont {
public:
    ElectricValue(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"ElectricValue"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& hdc, CRect clip) override;
    int OnControlTimer() override;
    void Inspect(InspectState& out) const override;

    // Stores v within 1..100 (values of 0 or less become 1); repaints on change.
    void SetElectricValue(int v);
    int GetElectricValue() const { return level_; }
    // The text shown, "N%".
    CString GetValueText() const;
    // Where the liquid's surface lies, in control coordinates (height - height * level / 100).
    int GetLevelLine() const;

protected:
    void RenderControl(HDC& hdc, CRect rect) override;

private:
    std::atomic<int> level_{0};
    std::atomic<unsigned> ticks_{0};
    std::minstd_rand random_;
};

}  // namespace VKUI
