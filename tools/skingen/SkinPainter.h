// Turns manifest entries into files: a PNG and its @2x twin drawn at device resolution, an
// animated GIF and its twin, or an icon file holding every size.
#pragma once

#include <string>

#include "Draw.h"
#include "SkinManifest.h"

namespace skingen {

enum class PaintResult { Written, UnknownStyle, BadArguments, WriteFailed };

// Draws `entry` at `scale` onto a new canvas of the entry's size.
PaintResult RenderEntry(const SkinEntry& entry, double scale, Canvas& canvas, std::string* error);

// Writes the entry's files below `skinDir` (folders are created as needed).
PaintResult WriteEntry(const SkinEntry& entry, const std::string& skinDir, std::string* error);

// Writes the program icon as a hicolor icon theme below `dir`:
// hicolor/<n>x<n>/apps/<name>.png for every size and hicolor/scalable/apps/<name>.svg.
bool WriteIconTheme(const SkinEntry& appIcon, const std::string& dir, const std::string& name,
                    std::string* error);

bool MakeDirs(const std::string& path);

}  // namespace skingen
