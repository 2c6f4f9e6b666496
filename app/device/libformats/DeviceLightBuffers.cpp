#include "app/device/libformats/DeviceLightBuffers.h"

#include "app/device/SlotTables.h"

namespace vekora {
// Value-initialised, so unplaced slots stay zero, and a later colour for the same slot overwrites
// an earlier one. The stored key_rgb is read through BlueOf, GreenOf and RedOf and written in that
// order into the slot's first three bytes.
DeviceColourMap BuildDeviceColourMap(DeviceModel model, const std::vector<KeyColour>& colours) {
    DeviceColourMap map{};
    for (const KeyColour& c : colours) {
        const auto slot = PlacedSlotOfKey(model, c.key_code);
        if (!slot) {
            continue;
        }
        const auto bgr = static_cast<std::uint32_t>(c.key_rgb);
        const auto at = static_cast<std::size_t>(*slot) * kLibrarySlotBytes;
        map[at] = BlueOf(bgr);
        map[at + 1] = GreenOf(bgr);
        map[at + 2] = RedOf(bgr);
        map[at + 3] = 0;
    }
    return map;
}

LightSettingsValues BuildLightSettings(int lightMode) {
    return {lightMode, 16, 3, 1, 255, 0, 0, 127, 0, 0};
}

// Uses a 3-byte stride per slot, unlike the slot-sized stride of the colour map, so slot 5 fills
// bytes 15..17 with red, green and blue.
LibraryMusicFrame BuildLibraryMusicFrame(DeviceModel model, std::span<const KeyLight> keys) {
    LibraryMusicFrame frame{};
    for (const KeyLight& k : keys) {
        const auto slot = PlacedSlotOfKey(model, k.keyCode);
        if (!slot) {
            continue;
        }
        const auto at = static_cast<std::size_t>(*slot) * 3;
        frame[at] = RedOf(k.colour);
        frame[at + 1] = GreenOf(k.colour);
        frame[at + 2] = BlueOf(k.colour);
    }
    return frame;
}

}  // namespace vekora
