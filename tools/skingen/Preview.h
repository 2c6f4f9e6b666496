// Mocks of the main window's pages, composed from the drawn skin pictures at the window's
// own control rectangles, to judge the pictures where they will be seen.
#pragma once

#include <string>

#include "MockCanvas.h"
#include "SkinManifest.h"
#include "app/device/DeviceModel.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace skingen {

enum class WindowPage { Key, Light, Function, Music };

// Draws the main window (1160 x 720 logical pixels) showing `page` for `model`'s keyboard
// with its texts in `languageId` (2052 Chinese, else English).
void DrawWindowMock(cairo_t* cr, SkinPictures& pictures, WindowPage page, int languageId,
                    vekora::DeviceModel model);
// The menus and dialogs (key function menu and submenu, system and user-light menus, an
// information message, a key tooltip, the colour picker, the key capture dialog, the macro
// chooser, the reset question and the error message) on a 1160 x 720 canvas.
void DrawDialogsMock(cairo_t* cr, SkinPictures& pictures, int languageId);
// The macro editor (850 x 475).
void DrawMacroEditorMock(cairo_t* cr, SkinPictures& pictures, int languageId);

// Writes page-<key|light|function|music>-<en|zh>.png (1160 x 720), dialogs-<en|zh>.png and
// macro-editor-<en|zh>.png, and their @2x twins, into `outDir`, from the pictures in `skinDir`.
bool WritePagePreviews(const Manifest& manifest, const std::string& skinDir,
                       const std::string& outDir);

}  // namespace skingen
