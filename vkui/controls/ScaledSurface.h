// Off-screen surfaces that keep the resolution of the surface they are drawn onto.
//
// A control that renders into a private bitmap (its cache, a base layer, a colour bar) must
// render at the device resolution of the window's back buffer, or its pictures and text come
// out blurred on a HiDPI screen. These helpers read the device scale of a target surface
// (Cairo's device scale: device pixels per logical pixel) and create logical-size surfaces
// with that scale, addressed in client coordinates like every DC.
#pragma once

#include <cstdint>
#include <memory>

#include "vkui/core/DC.h"

namespace VKUI {

// Device pixels per logical pixel of the DC's surface (1 for a null DC).
double SurfaceScale(HDC dc);

// A new, cleared ARGB surface of width x height logical pixels at `scale`, covering the
// client rect (originX, originY, +width, +height).
std::unique_ptr<DC> CreateScaledDC(int width, int height, int originX, int originY, double scale);

// Copies `from` onto `to` inside the client rect `area` (replacing, alpha included). Both
// DCs are client-addressed; their scales may differ.
void CopySurface(HDC to, HDC from, const CRect& area);

// The unpremultiplied 0xAARRGGBB pixel of an image surface at pixel (x, y); 0 outside.
std::uint32_t ReadSurfacePixel(cairo_surface_t* surface, int x, int y);
// The same at a logical point of a surface that may carry a device scale (a HiDPI twin of a
// picture holds two pixels per logical pixel).
std::uint32_t ReadLogicalPixel(cairo_surface_t* surface, int x, int y);

}  // namespace VKUI
