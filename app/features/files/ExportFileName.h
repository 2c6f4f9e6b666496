// The names of exported files: "<name>-<tick>.xml" in the chosen folder, where the name is
// the profile's title or the user light's name and the tick a millisecond count.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "app/store/StoreResult.h"

namespace vekora {

// A millisecond tick count (wrapping), injectable for tests.
using TickSource = std::function<uint32_t()>;

// Milliseconds of the monotonic clock, truncated to 32 bits.
uint32_t SystemTickCount();

// Makes a user-given name safe as the name part of a file name: path separators, NUL and
// other control characters (C1 such as U+009B included), bidirectional controls such as
// U+202E, and the characters other systems forbid in file names
// (\ : * ? " < > |) become '_'; a leading '.' becomes '_' (no hidden files, no "..");
// an empty result becomes "_"; the result is cut to at most 200 UTF-8 bytes.
std::wstring SafeFileNamePart(std::wstring_view name);

// Writes an export: `content` as the new file folder / "<safe name>-<tick>.xml". When that
// name is taken (two exports within the same millisecond, or anything planted there, a
// dangling symbolic link included), the tick is counted up until a name is free: no export
// replaces anything or writes through a link. The path written, or the reason.
StoreValue<std::filesystem::path> WriteExportFile(const std::filesystem::path& folder,
                                                  std::wstring_view name, uint32_t tick,
                                                  std::string_view content);

}  // namespace vekora
