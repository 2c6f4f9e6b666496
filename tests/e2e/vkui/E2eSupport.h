// Shared pieces of the X11 end-to-end tests: pumping the toolkit's loop while waiting,
// xdotool, and screenshots kept as artifacts.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "vkui/platform/Platform.h"

namespace e2e {

// Dispatches messages until pred() holds or the time runs out.
template <typename Pred>
bool PumpUntil(Pred pred, int ms) {
    VKUI::Platform& p = VKUI::Platform::Get();
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        VKUI::MSG msg;
        while (p.PeekMessageW(msg))
            p.DispatchMessageW(msg);
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

// Pumps for a while (lets the window manager and the server settle).
inline void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
}

inline int Xdo(const std::string& args) {
    return std::system(("xdotool " + args).c_str());
}

inline std::string ArtifactDir() {
    const char* dir = std::getenv("VKUI_ARTIFACT_DIR");
    return dir && *dir ? dir : ".";
}

// Saves a screenshot of the whole screen as <artifacts>/<name>.png and returns its path.
inline std::string Shot(const std::string& name) {
    std::string path = ArtifactDir() + "/" + name + ".png";
    std::string cmd = "import -display \"$DISPLAY\" -window root '" + path + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return path;
}

// 0xRRGGBB of a screenshot pixel (0 when unreadable).
inline std::uint32_t PngPixel(const std::string& path, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return 0;
    }
    cairo_surface_flush(s);
    std::uint32_t px = 0;
    if (x >= 0 && y >= 0 && x < cairo_image_surface_get_width(s) &&
        y < cairo_image_surface_get_height(s)) {
        auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        px = reinterpret_cast<std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(s);
    return px;
}

inline bool Close(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

}  // namespace e2e
