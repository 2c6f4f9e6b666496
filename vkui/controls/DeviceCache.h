// An off-screen picture a control renders once and copies to the window many times (a menu
// row's state cells, a list's rows). It is kept at the pixel density of the surface it is
// shown on: on a 2x window the cache holds twice as many pixels per side, so text and edges
// stay sharp instead of being stretched from a 1x picture.
//
// Coordinates: the cache covers a rectangle given in client coordinates of the hosting
// window (logical pixels); its DC is addressed in those coordinates, exactly like the window's
// own DC, whatever the density.
#pragma once

#include <memory>

#include "vkui/core/DC.h"
#include "vkui/platform/Types.h"

namespace VKUI {

class DeviceCache {
public:
    // Pixels per logical pixel of whatever `dc` finally draws on (device scale and
    // transformation together); 1 for a null DC.
    static double DensityOf(HDC dc);

    // Makes the cache cover `area` at the density of `target`. True when the surface was
    // (re)created, so its content is undefined and must be rendered again.
    bool Ensure(HDC target, const CRect& area);
    // Forgets the picture (the next Ensure re-creates it).
    void Reset() { dc_.reset(); }
    bool IsValid() const { return dc_ != nullptr; }
    // The cache's DC, addressed in client coordinates of the area's window.
    HDC Dc() const { return dc_.get(); }
    CRect Area() const { return area_; }

    // Copies what `source` shows under `from` (client coordinates) into the cache at
    // `to` (client coordinates of the cache's area), replacing what was there.
    void CopyFrom(HDC source, const CRect& from, CPoint to);
    // Copies the cache's `from` rectangle to `target` with its top-left at `to`, clipped to
    // `clip` (all client coordinates), replacing the pixels there.
    void CopyTo(HDC target, const CRect& from, CPoint to, const CRect& clip) const;

private:
    std::unique_ptr<DC> dc_;
    CRect area_;
    double density_ = 1.0;
};

}  // namespace VKUI
