// Lookups of single per-model facts, all read from the model-traits table (ModelTraits.h):
// the keyboard's description, its user guide, where it sits in the window's device list and
// its device-library open code; plus the start-up model and colour-variant rules. Every lookup
// is total: an unknown code yields an empty text or "nothing".
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "app/device/DeviceModel.h"

namespace vekora {

// A short description of the keyboard ("61 keys, RGB"); empty for unknown codes.
std::string_view KeyboardDescription(DeviceModel m);

// The model's user guide, relative to the program folder ("doc/Vekora 61k User guide.pdf");
// empty when the model has none.
std::string_view UserGuidePath(DeviceModel m);

// The entry (0..2) of the window's three-entry device list marked current for the model, or
// nothing.
std::optional<int> DeviceListEntryOf(DeviceModel m);

// The model a pick of a device-list entry selects (0 -> K61SE, 1 -> K87Rgb, 2 -> K98Rgb);
// None for any other entry.
DeviceModel ModelOfDeviceListEntry(int entry);

inline constexpr int kDeviceListEntryCount = 3;

// The text handed unchanged to the device library when it opens the model's keyboard: 30
// lower-case hex digits, one per library-driven model, empty for the others (see ModelTraits).
std::wstring_view OpenCode(DeviceModel m);

inline constexpr std::size_t kOpenCodeLength = 30;

// The model shown after the first scan at start-up: the scan's model when it found one, else
// the stored "DevType" value, else K61. A stored value that names no model (a damaged or
// foreign setting), or a model that keeps no settings database (2, 3, 100), is treated like a
// missing one, so that without a keyboard a model whose settings can be changed is shown.
DeviceModel StartupModel(DeviceModel scanned, int storedDevType);

// Case colours of a keyboard: 1 white, 2 black, 3 blue, 4 purple.
enum class ColorVariant : int { White = 1, Black = 2, Blue = 3, Purple = 4 };
inline constexpr int kColorVariantCount = 4;

// The variant to use for a stored colour value: 0 or less (also a missing value) becomes 1,
// which the caller writes back; any other value is used as stored.
int NormalizedColorVariant(int stored);

}  // namespace vekora
