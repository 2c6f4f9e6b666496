// Mocks of the main window's pages, composed from the drawn skin pictures at the window's
// own control rectangles, to judge the pictures where they will be seen.
#pragma once

#include <map>
#include <string>

#include "SkinManifest.h"
#include "app/device/DeviceModel.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace skingen {

enum class WindowPage { Key, Light, Function, Music };

// The drawn pictures of a skin folder at one resolution (the @2x twins above 1x).
class SkinPictures {
public:
    SkinPictures(std::string dir, double scale);
    ~SkinPictures();
    SkinPictures(const SkinPictures&) = delete;
    SkinPictures& operator=(const SkinPictures&) = delete;
    // Null (and reported once) when the picture is missing.
    cairo_surface_t* Get(const std::string& name);
    double Scale() const { return scale_; }
    bool Missing() const { return missing_; }

private:
    std::string dir_;
    double scale_;
    std::map<std::string, cairo_surface_t*> cache_;
    bool missing_ = false;
};

// Draws the main window (1160 x 720 logical pixels) showing `page` for `model`'s keyboard
// with its texts in `languageId` (2052 Chinese, else English).
void DrawWindowMock(cairo_t* cr, SkinPictures& pictures, WindowPage page, int languageId,
                    vekora::DeviceModel model);

// Writes page-<key|light|function|music>-<en|zh>.png (1160 x 720) and their @2x twins into
// `outDir`, from the pictures in `skinDir`.
bool WritePagePreviews(const Manifest& manifest, const std::string& skinDir,
                       const std::string& outDir);

}  // namespace skingen
